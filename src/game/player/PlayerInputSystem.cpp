/*
 * Gathers movement and look input for the player. Movement is read straight from its action, while
 * looking comes from the stick's action or from drags, which OnPlayerRotationControllerDrag blends
 * into customPlayerRotation and GetPlayerRotationInput hands out and clears. OnInstanceCreated
 * builds the actions, so it has to run before the getters and HandleInputs.
 */
#include "game/player/PlayerInputSystem.h"

#include "engine/content/Fields.h"
#include "engine/input/InputActions.h"
#include "engine/scene/Time.h"
#include "game/player/ControllerRotationAreaUI.h"

namespace ink {

INK_REGISTER(PlayerInputSystem);

void PlayerInputSystem::Describe(Fields& fields) {
    fields("baseRotationAngle", baseRotationAngle)("DragRotationFactor", DragRotationFactor);
    fields("useDeltaTime", useDeltaTime);
    fields.Operation("ChangeControllerType", this, &PlayerInputSystem::ChangeControllerType);
    fields.Operation("ChangeRotationSensitivity", this, &PlayerInputSystem::ChangeRotationSensitivity);
}

void PlayerInputSystem::OnInstanceCreated() {
    inputs = std::make_unique<ink::Inputs>();
    inputs->Enable();
}

void PlayerInputSystem::OnStart() {
    ControllerRotationAreaUI::e_OnPlayerRotationControllerDrag.Subscribe(
        this, &PlayerInputSystem::OnPlayerRotationControllerDrag);
}

Vec2 PlayerInputSystem::GetPlayerMovementInput() const {
    return inputs->Player().Move().ReadVec2();
}

Vec2 PlayerInputSystem::GetPlayerRotationInput() {
    if (!isAlternativeRotationControllerEnabled && glm::dot(customPlayerRotation, customPlayerRotation) < 1e-10f) {
        return inputs->Player().Rotate().ReadVec2();
    }
    const Vec2 pending = customPlayerRotation;
    customPlayerRotation = Vec2{0};
    return pending;
}

void PlayerInputSystem::ChangeControllerType(bool alternate) {
    // Set before the event is raised, so a listener that asks for the scheme gets the new one.
    isAlternativeRotationControllerEnabled = alternate;
    e_OnControllerTypeChanged.Raise(alternate);
}

void PlayerInputSystem::HandleInputs(bool enabled) {
    if (enabled) {
        inputs->Enable();
    } else {
        inputs->Disable();
    }
}

void PlayerInputSystem::OnPlayerRotationControllerDrag(Vec2 dragDelta) {
    const float t = useDeltaTime ? Clamp01(Time::Delta() * 0.5f) : 0.5f;
    // With the default factors and t = 0.5, a drag of 10 aims for 13 and stores 6.5; a second one
    // before the next read brings it to 9.75.
    customPlayerRotation = Lerp(customPlayerRotation, dragDelta * innerRotationFactor * DragRotationFactor, t);
}

}  // namespace ink
