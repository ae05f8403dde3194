#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace ink {

class Animator;

/// A worker's body clips: standing, walking and the short gesture of work, which falls back to standing.
class WorkerModel final : public Component {
public:
    void Describe(Fields& fields) override;

    void PlayIdleAnimation();
    void PlayWalkingAnimation();
    /// The gesture, then back to idle once it has run.
    void PlayInteractionAnimation();

    /// Seconds of an ordinary cross-fade, and of the one back from the gesture.
    static constexpr float defaultFade = 0.25f;
    static constexpr float backToIdleFade = 0.3f;

private:
    Ref<Animator> _animation;
    std::string _idleAnimationClip = "idle";
    std::string _walkingAnimationClip = "walk";
    std::string _interactionAnimationClip = "buy";
};

}  // namespace ink
