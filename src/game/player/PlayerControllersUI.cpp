/*
 * Switches between two groups of on-screen controls, following the input system's static event
 * from creation to destruction. A change in the player's state reads the scheme again from the
 * input system's instance, then hides both groups if the player is off.
 */
#include "game/player/PlayerControllersUI.h"

#include "engine/content/Fields.h"
#include "game/player/PlayerInputSystem.h"

namespace ink {

INK_REGISTER(PlayerControllersUI);

void PlayerControllersUI::Describe(Fields& fields) {
    fields.Required("_standardControllersGroup", _standardControllersGroup);
    fields.Required("_alternativeControllersGroup", _alternativeControllersGroup);
}

void PlayerControllersUI::OnCreate() {
    // The event is static and can outlive this component, so OnDestroy ends the subscription.
    PlayerInputSystem::e_OnControllerTypeChanged.Subscribe(this, &PlayerControllersUI::OnControllerTypeChanged);
}

void PlayerControllersUI::OnDestroy() {
    PlayerInputSystem::e_OnControllerTypeChanged.Unsubscribe(this);
}

void PlayerControllersUI::OnControllerTypeChanged(bool isAlternativeController) {
    if (_standardControllersGroup) _standardControllersGroup->SetActive(!isAlternativeController);
    if (_alternativeControllersGroup) _alternativeControllersGroup->SetActive(isAlternativeController);
}

void PlayerControllersUI::OnPlayerObjectStateChanged(bool isPlayerObjectEnabled) {
    // Without an input system the standard scheme is assumed.
    const bool alternative =
        PlayerInputSystem::Instance && PlayerInputSystem::Instance->IsAlternativeRotationControllerEnabled();
    OnControllerTypeChanged(alternative);
    // Has to come after the choice above, which has just activated one of the groups.
    if (!isPlayerObjectEnabled) {
        if (_standardControllersGroup) _standardControllersGroup->SetActive(false);
        if (_alternativeControllersGroup) _alternativeControllersGroup->SetActive(false);
    }
}

}  // namespace ink
