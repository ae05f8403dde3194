#pragma once

#include "engine/scene/Component.h"

namespace ink {

class ParticleSystem;

/// Something the player holds in the hand, whose object is the model that shows. It rests whenever it is shown.
class PlayerTool : public Component {
public:
    virtual void StartUseAnimation() = 0;
    virtual void StopUseAnimation() = 0;
    void SetActive(bool active) { object().SetActive(active); }

protected:
    void OnEnable() override { StopUseAnimation(); }
};

/// A spray can: its mist plays while it is in use.
class SprayTool final : public PlayerTool {
public:
    void Describe(Fields& fields) override;
    void StartUseAnimation() override;
    void StopUseAnimation() override;

private:
    Ref<ParticleSystem> particleSystem;
};

/// A wrench that works to and fro about its pivot while in use.
class WrenchTool final : public PlayerTool {
public:
    void Describe(Fields& fields) override;
    void StartUseAnimation() override;
    void StopUseAnimation() override;

private:
    Ref<Transform> pivot;
    Vec3 rotateVector{0};    // degrees, the far end of a stroke
    float duration = 0.25f;  // seconds, one stroke
};

}  // namespace ink
