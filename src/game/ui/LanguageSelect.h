#pragma once

#include "engine/scene/Component.h"

namespace ink {

class Label;

/// The settings' language row: the language's own name between two arrows that step through the languages.
class LanguageSelect final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Both wrap around, and do nothing until the current language is known.
    void SetNextLocaleSelected();
    void SetPrevLocaleSelected();
    int Selected() const { return selected; }

private:
    void OnStart() override;
    Routine FindSelected();
    void Select(int index);

    Ref<Label> LanguageName;  // shows "SETTINGS_LANGUAGE", which each language names itself by
    bool inited = false;
    int selected = 0;
};

}  // namespace ink
