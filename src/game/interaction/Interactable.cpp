/*
 * Carries a tap from the interaction system to the object's own reaction, times held presses and
 * manages the outline. OnInteraction either runs the reaction at once or starts the press timer,
 * which Update then follows until the pointer is released, strays or has been held long enough.
 * Frame steps are switched on when a timer starts and off again when nothing needs them. The
 * outline is found or added on first use, and hiding it either disables or destroys it.
 */
#include "game/interaction/Interactable.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/input/Pointers.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "game/core/GameManager.h"
#include "game/interaction/InteractionSystem.h"
#include "game/ui/MainUIManager.h"

namespace ink {

void Interactable::Describe(Fields& fields) {
    fields("defaultAction", defaultAction)("needOutline", needOutline)("canInteractWithoutAim", canInteractWithoutAim);
    fields("autoLoseFocusOnInteraction", autoLoseFocusOnInteraction)("interactionOnMouseUp", interactionOnMouseUp);
    fields("longClickTime", longClickTime)("OnInteractionDone", OnInteractionDone)("ToOutline", ToOutline);
    fields("CanInteract", canInteract)("DestroyOutlineEachTime", DestroyOutlineEachTime);
}

Outline* Interactable::GetOutline() {
    return outline;
}

std::optional<std::string> Interactable::GetInfo(InteractionSystem&) {
    return std::nullopt;
}

void Interactable::OnInteraction(InteractionSystem& sourceContext) {
    if (!interactionOnMouseUp) {
        Interaction(sourceContext);
        return;
    }
    // Not ready while the press is timed; the reaction itself waits for the release in Update.
    ReadyForInteraction = false;
    StartLongClickCheck();
}

ActionData* Interactable::GetDefaultAction(InteractionSystem& sourceContext) {
    return sourceContext.GetAction(defaultAction);
}

std::vector<ActionData*> Interactable::GetAvailableActions(InteractionSystem& sourceContext) {
    std::vector<ActionData*> actions;
    if (ActionData* action = GetDefaultAction(sourceContext)) actions.push_back(action);
    return actions;
}

bool Interactable::CanBeInteracted(InteractionSystem& sourceContext) {
    return canInteract && !checkingLongClick && !sourceContext.CurrentGrabbedObject;
}

bool Interactable::IsReadyForInteraction(InteractionSystem&) {
    return ReadyForInteraction;
}

void Interactable::ShowOutline(bool flag) {
    // Set before the outline changes, so the outline hooks already see the new state.
    ReadyForInteraction = flag;
    ShowOutlineImpl(flag);
}

void Interactable::ShowOutlineImpl(bool flag) {
    if (needOutline) {
        if (!outline) FindOutlineImpl();
        if (DestroyOutlineEachTime) {
            if (!flag && outline) {
                // Remembered before it is destroyed, so that FindOutlineImpl can tell it from a
                // usable one if the object is outlined again in the same frame.
                removedOutlines.emplace_back(outline);
                Destroy(*outline);
                outline = nullptr;
                OnOutlineOff();
            }
        } else if (outline) {
            outline->SetEnabled(flag);
            if (flag) {
                OnOutlineOn();
            } else {
                OnOutlineOff();
            }
        }
    }
    ReadyForInteraction = flag;
}

void Interactable::FindOutlineImpl() {
    if (!ToOutline) return;
    SceneObject& target = ToOutline->object();
    // An outline removed in this frame stays on the object until the frame ends; it must not be taken up again.
    RemoveDead(removedOutlines);
    // An outline already on the object is adopted with its own look; the mode, colour and width
    // below are given only to one added here.
    for (Outline* found : target.GetComponents<Outline>()) {
        const auto removed = [found](const Ref<Outline>& gone) { return gone.get() == found; };
        if (std::ranges::none_of(removedOutlines, removed)) {
            outline = found;
            return;
        }
    }
    Outline& added = target.AddComponent<Outline>();
    added.mode = OutlineMode::OutlineAll;
    added.color = colors::green;
    added.width = outlineWidth;
    outline = &added;
}

void Interactable::SetHighlightEnabled(bool value) {
    dirtyHighlight = value;
    ShowOutlineImpl(value);
    if (outline) outline->color = value ? colors::yellow : colors::green;
    // Dropped first in either case, so repeated calls with true leave one subscription and false
    // leaves none.
    FocusChanged.Unsubscribe(this, &Interactable::OnDirtyFocusChanged);
    if (value) FocusChanged.Subscribe(this, &Interactable::OnDirtyFocusChanged);
}

void Interactable::OnDirtyFocusChanged(bool focused) {
    if (!dirtyHighlight) return;
    if (focused) {
        if (outline) outline->color = colors::green;
        return;
    }
    // The outline may have been hidden along with the focus, so it is shown again before it turns
    // yellow.
    ShowOutlineImpl(true);
    if (outline) outline->color = colors::yellow;
}

// Listeners run before the object's own reaction, so they see the state from before the tap.
void Interactable::Interaction(InteractionSystem& sourceContext) {
    Log::Info("Interaction {}", object().Name());
    OnInteractionDone.Raise();
    OnInteractionDoneStatic.Raise(this);
    OnInteractionAction(sourceContext);
}

void Interactable::StartLongClickCheck() {
    clickTime = 0;
    checkingLongClick = true;
    if (SupportsLongClick()) {
        if (MainUIManager* screens = GameManager::Screens()) screens->StartLongClick();
    }
    const PointerState* pointer = InteractionSystem::PrimaryPointer();
    // Kept for the whole press, as the distance moved is measured from here.
    startClickPos = pointer ? pointer->position : Vec2{0};
    SetUpdating(true);
}

// While canInteract is off, a running press is neither advanced nor ended, and the frame steps go
// on so that it can resume.
void Interactable::Update() {
    if (checkingLongClick && canInteract) {
        const PointerState* pointer = InteractionSystem::PrimaryPointer();
        // A pointer that is gone was let go of in a frame that this check did not see.
        if (!pointer || pointer->released) {
            if (interactionOnMouseUp) {
                if (InteractionSystem* system = InteractionSystem::Instance) Interaction(*system);
            } else if (clickTime > 0 && clickTime < longClickTime) {
                LongClickEndBeforeFire(clickTime);
            }
            checkingLongClick = false;
        } else if (pointer->down) {
            // Measured from the start and not from the last frame, so a slow drift also ends the
            // press.
            if (glm::length(pointer->position - startClickPos) > InteractionSystem::PressScope) {
                EndLongClickCheck();
                LongClickEndBeforeFire(clickTime);
            } else {
                // Real time: at a higher game speed a quick tap must not turn into a long press.
                clickTime += Time::realDelta;
                if (clickTime >= longClickTime) {
                    // The check ends before the handler runs, so a new press started by the
                    // handler is not cancelled.
                    EndLongClickCheck();
                    HandleLongClick();
                } else if (MainUIManager* screens = GameManager::Screens()) {
                    // Progress from 0 to 1: 0.6 of 1.5 seconds gives 0.4. A limit of 0 has already
                    // fired above, so it never divides here.
                    screens->UpdateLongClick(clickTime / longClickTime);
                }
            }
        }
    }
    // Tested last, so a check started during this step keeps its frame steps, as does a subclass
    // that asks for them.
    if (!checkingLongClick && !KeepsStepping()) SetUpdating(false);
}

void Interactable::EndLongClickCheck() {
    checkingLongClick = false;
    if (MainUIManager* screens = GameManager::Screens()) screens->EndLongClick();
}

}  // namespace ink
