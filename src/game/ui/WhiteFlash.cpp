/*
 * Fades a canvas group to full alpha and back to zero as one sequence, with the timing and easing
 * of each half chosen by the caller.
 */
#include "game/ui/WhiteFlash.h"

#include "engine/content/Fields.h"
#include "engine/ui/Group.h"
#include "engine/ui/InterfaceTweens.h"

namespace ink {

INK_REGISTER(WhiteFlash);

void WhiteFlash::Describe(Fields& fields) {
    fields.Required("canvasGroup", canvasGroup);
}

Tween WhiteFlash::Do(float inDuration, Ease inEase, float outDuration, Ease outEase) {
    // An earlier flash is stopped first, so two sequences never drive the same alpha. With 0.1 in
    // and 0.4 out the new one lasts 0.5.
    KillTweens(*canvasGroup);
    return Sequence(*canvasGroup)
        .Append(TweenFade(*canvasGroup, 1.0f, inDuration).SetEase(inEase))
        .Append(TweenFade(*canvasGroup, 0.0f, outDuration).SetEase(outEase));
}

// The same flash for callers that bring their own curves as functions; each is moved into its
// tween, as it is not needed here afterwards.
Tween WhiteFlash::Do(float inDuration, std::function<float(float)> inEase, float outDuration,
                     std::function<float(float)> outEase) {
    KillTweens(*canvasGroup);
    return Sequence(*canvasGroup)
        .Append(TweenFade(*canvasGroup, 1.0f, inDuration).SetEase(std::move(inEase)))
        .Append(TweenFade(*canvasGroup, 0.0f, outDuration).SetEase(std::move(outEase)));
}

}  // namespace ink
