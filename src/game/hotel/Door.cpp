/*
 * Swings a door between two stored pivot angles when tapped. CanBeInteracted gates the tap,
 * GetDefaultAction offers the matching action, and OnInteractionAction asks SetStateAnimated for
 * the opposite state. The whileAnim flag links them: it is set when a swing starts and cleared
 * when it completes or SetStateInstant cuts it short.
 */
#include "game/hotel/Door.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/scene/Transform.h"
#include "game/interaction/InteractionSystem.h"

namespace ink {

INK_REGISTER(Door);

void Door::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields.Required("rotatingPivot", rotatingPivot);
    fields("closedLocalEulerAngles", closedLocalEulerAngles)("openLocalEulerAngles", openLocalEulerAngles);
    fields("IsOpen", isOpen)("openSound", openSound)("closeSound", closeSound);
}

void Door::OnCreate() {
    audio = GetComponent<AudioSource>();
    // Turns the pivot to match the starting state, without sound or swing.
    SetStateInstant(isOpen);
}

void Door::SetStateInstant(bool open) {
    swing.Kill();
    // Cleared here so that a swing cut short cannot leave the door refusing taps.
    whileAnim = false;
    isOpen = open;
    if (rotatingPivot) rotatingPivot->SetLocalEulerAngles(open ? openLocalEulerAngles : closedLocalEulerAngles);
}

void Door::SetStateAnimated(bool open) {
    // The state changes even without a pivot; in that case there is no sound, no swing and no
    // blocking of taps.
    isOpen = open;
    if (!rotatingPivot) return;
    whileAnim = true;
    if (audio) {
        if (AudioClip* clip = open ? openSound : closeSound) audio->Play(*clip);
    }
    swing.Kill();
    swing = TweenLocalRotate(*rotatingPivot, open ? openLocalEulerAngles : closedLocalEulerAngles, swingTime)
                .OnComplete(this, [this] { whileAnim = false; });
}

void Door::OnInteractionAction(InteractionSystem& /*sourceContext*/) {
    SetStateAnimated(!isOpen);
}

ActionData* Door::GetDefaultAction(InteractionSystem& sourceContext) {
    return sourceContext.GetAction(isOpen ? ActionType::CLOSE : ActionType::OPEN);
}

bool Door::CanBeInteracted(InteractionSystem& /*sourceContext*/) {
    return CanInteract() && !IsCheckingLongClick() && !whileAnim;
}

}  // namespace ink
