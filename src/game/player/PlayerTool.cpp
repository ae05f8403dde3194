/*
 * Starts and stops the motion of the tools in the hand: a particle system for one, an endless
 * tween of a pivot for the other. A tool's OnEnable runs its stop step, so StopUseAnimation must
 * also work when nothing was started.
 */
#include "game/player/PlayerTool.h"

#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace ink {

INK_REGISTER(SprayTool);
INK_REGISTER(WrenchTool);

void SprayTool::Describe(Fields& fields) {
    fields.Required("particleSystem", particleSystem);
}

void SprayTool::StartUseAnimation() {
    if (particleSystem) particleSystem->Play();
}

void SprayTool::StopUseAnimation() {
    if (particleSystem) particleSystem->Stop();
}

void WrenchTool::Describe(Fields& fields) {
    fields.Required("pivot", pivot)("rotateVector", rotateVector)("duration", duration);
}

void WrenchTool::StartUseAnimation() {
    if (!pivot) return;
    TweenLocalRotate(*pivot, rotateVector, duration).SetLoops(loopForever, LoopType::Yoyo);
}

void WrenchTool::StopUseAnimation() {
    if (!pivot) return;
    KillTweens(*pivot);
    // The tween is killed first, so that it cannot write over the rest pose set here.
    pivot->SetLocalPosition(Vec3{0});
    pivot->SetLocalRotation(noRotation);
}

}  // namespace ink
