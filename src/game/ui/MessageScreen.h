#pragma once

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "game/ui/BaseUIScreen.h"

namespace ink {

class Label;
class SceneObject;

/// The hint and error line at the bottom of the overlay, with a second line for an extra hint. A timed error hides
/// the line when its time is up, whatever the line shows by then.
class MessageScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    void ShowInteractionPossible(const std::string& label, const std::string& extraLabel, bool left);
    /// `seconds` of 0 or less keep the error until the line is hidden.
    void ShowError(const std::string& label, bool left, float seconds);
    void HideInfo();
    void ShiftMessageLeft(bool left);
    /// Lays the lines over `screen` until it has hidden, where they would lie dimmed under its veil; the screen keeps
    /// its window clear of them.
    void LiftOver(BaseUIScreen& screen);
    void OnSecondHintClick() {}

    static constexpr float leftShift = -200;  // dp

private:
    Routine HideAfter(float seconds);
    void Lower();

    Ref<Label> ActionName;
    Ref<SceneObject> InteractionHint;
    Ref<Label> ExtraActionName;
    Ref<SceneObject> ExtraInteractionHint;
    Color infoColor = colors::white;
    Color errorCOlor = colors::red;
    bool shouldHide = false;
    bool lifted = false;
    std::optional<int> restingOrder;
};

}  // namespace ink
