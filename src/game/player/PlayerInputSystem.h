#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "game/core/Singleton.h"
#include "game/player/Inputs.h"

namespace ink {

/// Where the player's walking and looking come from, asked once a frame by the player. Looking takes either the look
/// stick or drags on the screen: in the standard scheme a drag that is waiting wins over the stick for one frame, and
/// in the alternative scheme only drags count.
class PlayerInputSystem final : public Singleton<PlayerInputSystem> {
public:
    void Describe(Fields& fields) override;

    /// The look scheme changed; true for the alternative one, which looks by dragging.
    static inline Event<bool> e_OnControllerTypeChanged;

    ink::Inputs& Inputs() const { return *inputs; }
    bool IsAlternativeRotationControllerEnabled() const { return isAlternativeRotationControllerEnabled; }

    /// -1..1 on each axis; y is forward.
    Vec2 GetPlayerMovementInput() const;
    /// The look value of this frame; reading it uses up a waiting drag.
    Vec2 GetPlayerRotationInput();
    /// Degrees a second at full input.
    float RotationInputSensitivity() const { return baseRotationAngle * innerRotationFactor; }
    float InnerRotationFactor() const { return innerRotationFactor; }
    void ChangeRotationSensitivity(float factor) { innerRotationFactor = factor; }
    /// True looks by dragging, false by the look stick.
    void ChangeControllerType(bool alternate);
    /// Switches all of the player's actions on or off.
    void HandleInputs(bool enabled);

    /// A drag on the look area, already scaled to the screen.
    void OnPlayerRotationControllerDrag(Vec2 dragDelta);

private:
    void OnInstanceCreated() override;
    void OnStart() override;

    std::unique_ptr<ink::Inputs> inputs;
    bool isAlternativeRotationControllerEnabled = false;
    Vec2 customPlayerRotation{0};
    float baseRotationAngle = 120;  // degrees a second
    float innerRotationFactor = 1;
    float DragRotationFactor = 1.3f;
    /// Smooths drags by the frame time instead of halving each time.
    bool useDeltaTime = false;
};

}  // namespace ink
