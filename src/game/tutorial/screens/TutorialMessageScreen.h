#pragma once

#include <string>

#include "engine/tween/Tween.h"
#include "game/ui/BaseUIScreen.h"

namespace ink {

class Label;

/// The tutorial panel: the title and the text of the current step. It shows with a notification the first time and
/// then only changes its text; a punch tells that a step was done. Once hidden, at the end of the tutorial, it stays
/// hidden.
class TutorialMessageScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    void ShowMessage(const std::string& title, const std::string& content);
    void Punch();
    void Hide() override;

    /// It has been shown, and may since have been hidden.
    bool WasShown() const { return tutorialVisible; }

    static constexpr Vec3 punchSize{0.1f};
    static constexpr float punchTime = 0.7f;  // seconds
    static constexpr int punchVibrato = 5;

private:
    Ref<Label> TutorialTitle;
    Ref<Label> TutorialContent;
    Ref<Transform> Content;
    bool tutorialVisible = false;
    Tween punch;
};

}  // namespace ink
