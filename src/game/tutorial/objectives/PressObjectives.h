#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

class Button;
class Control;
class Toggle;

/// A step that waits for a click on any of the listed buttons of a screen, with the hand on one of them.
class PressButtonObjective : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    void HandleDone() override;

    std::vector<Ref<Button>> ButtonsToCheck;
    /// The button that gets the hand; -1, or any index outside the list, for none.
    int ButtonIndexToFocus = 0;
    Vec3 HandShift{0};     // dp, x and y used
    Vec3 HandRotation{0};  // degrees

private:
    void OnButtonClicked();
};

/// A step that waits for a click on any active button below `parent` whose name begins with `ButtonsName`, such as
/// any of the catalogue's add-to-cart buttons. The buttons are gathered as the step becomes current.
class PressNamedButtonsObjective : public PressButtonObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;

    Ref<Transform> parent;
    std::string ButtonsName = "AddToCartButton";
};

/// A step that waits for the player to open the tattoo price editor, by one of the named buttons or any other way.
class OpenTattooPriceEditObjective final : public PressNamedButtonsObjective {
public:
    void SetActive() override;
};

/// A step that waits for a click on any of the listed tabs, with the hand on one of them. A click on the tab that is
/// chosen already counts too; the game choosing a tab by itself does not.
class PressTabObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    void HandleDone() override;

    std::vector<Ref<Toggle>> TabsToCheck;
    /// The tab that gets the hand; -1, or any index outside the list, for none.
    int TabIndexToFocus = 0;
    Vec3 HandShift{0};     // dp, x and y used
    Vec3 HandRotation{0};  // degrees

private:
    void OnTabClicked();
};

}  // namespace ink
