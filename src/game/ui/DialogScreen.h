#pragma once

#include <functional>
#include <string>

#include "game/ui/BaseUIScreen.h"

namespace ink {

class Label;

/// A line that someone says and the one answer that the player can give.
class DialogScreen final : public BaseUIScreen {
public:
    struct Context {
        std::string NpcTextKey;
        std::string OptionTextKey;
        std::function<void()> OnDialogEnd;
    };

    void Describe(Fields& fields) override;
    void SetContext(Context value);
    /// Bound to the answer button.
    void OnOptionClick();

private:
    Ref<Label> npcTextLabel;
    Ref<Label> optionTextLabel;
    Context context;
};

}  // namespace ink
