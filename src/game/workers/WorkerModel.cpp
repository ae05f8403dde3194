/*
 * Cross-fades a worker's body between clips named in its content fields; without an animator the
 * calls do nothing.
 */
#include "game/workers/WorkerModel.h"

#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"

namespace ink {

INK_REGISTER(WorkerModel);

void WorkerModel::Describe(Fields& fields) {
    fields("_animation", _animation)("_idleAnimationClip", _idleAnimationClip)(
        "_walkingAnimationClip", _walkingAnimationClip)("_interactionAnimationClip", _interactionAnimationClip);
}

void WorkerModel::PlayIdleAnimation() {
    if (_animation) _animation->CrossFade(_idleAnimationClip, defaultFade);
}

void WorkerModel::PlayWalkingAnimation() {
    if (_animation) _animation->CrossFade(_walkingAnimationClip, defaultFade);
}

void WorkerModel::PlayInteractionAnimation() {
    if (!_animation) return;
    _animation->CrossFade(_interactionAnimationClip, defaultFade);
    // Queued behind the gesture, since a plain cross-fade here would cut it off as soon as it
    // started.
    _animation->CrossFadeQueued(_idleAnimationClip, backToIdleFade);
}

}  // namespace ink
