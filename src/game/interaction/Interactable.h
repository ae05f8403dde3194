#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/interaction/ActionType.h"

namespace ink {

class ActionData;
class InteractionSystem;
class Outline;
class Renderer;

/// Anything in the world that the player can aim at and tap: shelves, boxes, furniture, the till, the computer.
///
/// The interaction system focuses one interactable at a time: it is outlined, its default action is named in the
/// hint line, and a tap runs its reaction. Every operation that needs the interaction system is handed it as
/// `sourceContext`. An object with `interactionOnMouseUp` waits for the pointer's release, so that holding it can
/// become a long press instead.
class Interactable : public Component {
public:
    void Describe(Fields& fields) override;

    /// The outline in use, if any.
    virtual Outline* GetOutline();
    /// The hint line's text while the player carries this object.
    virtual std::optional<std::string> GetInfo(InteractionSystem& sourceContext);
    /// A tap reached the object.
    virtual void OnInteraction(InteractionSystem& sourceContext);
    /// The object's own reaction to a tap.
    virtual void OnInteractionAction(InteractionSystem& sourceContext) = 0;
    virtual ActionData* GetDefaultAction(InteractionSystem& sourceContext);
    /// Whether a held press shows the hold indicator.
    virtual bool SupportsLongClick() { return false; }
    /// The buttons of the action bar for this object.
    virtual std::vector<ActionData*> GetAvailableActions(InteractionSystem& sourceContext);
    /// Only with empty hands, while no press is being timed and `CanInteract` holds.
    virtual bool CanBeInteracted(InteractionSystem& sourceContext);
    virtual bool IsReadyForInteraction(InteractionSystem& sourceContext);
    /// A press was held for `longClickTime`.
    virtual void HandleLongClick() {}
    /// Whether aiming at the object names its action even while it cannot be tapped, because a long press works.
    virtual bool ShouldDisplayLongClickInteractionHint() { return false; }
    /// A timed press ended early, after `clickTime` seconds.
    virtual void LongClickEndBeforeFire(float /*clickTime*/) {}

    /// Makes the object tappable or not while it stays focused, and shows or hides its outline.
    void ShowOutline(bool flag);
    /// Keeps the outline on in yellow, green while focused. For dirty things.
    void SetHighlightEnabled(bool value);

    bool NeedOutline() const { return needOutline; }
    void SetNeedOutline(bool value) { needOutline = value; }
    bool AutoLoseFocusOnInteraction() const { return autoLoseFocusOnInteraction; }
    bool CanInteractWithoutAim() const { return canInteractWithoutAim; }
    ActionType DefaultAction() const { return defaultAction; }
    /// The master switch: off, the object cannot be focused or tapped and a timed press stands still.
    bool CanInteract() const { return canInteract; }
    void SetCanInteract(bool value) { canInteract = value; }
    bool IsCheckingLongClick() const { return checkingLongClick; }

    /// Every tap that reaches the object.
    Event<> OnInteractionDone;
    /// Every tap of any interactable, with the object.
    static inline Event<Interactable*> OnInteractionDoneStatic;
    /// True when the object gains the focus, false when it loses it.
    Event<bool> FocusChanged;

    /// Whose object carries the outline.
    Ref<Renderer> ToOutline;
    /// True while the object is focused and may be tapped.
    bool ReadyForInteraction = false;
    /// Remove the outline when hiding it, instead of switching it off.
    bool DestroyOutlineEachTime = false;

    /// Of an outline that the object adds itself, in pixels on a screen 1080 high.
    static constexpr float outlineWidth = 5;

protected:
    virtual void OnOutlineOn() {}
    virtual void OnOutlineOff() {}
    /// Shows or hides the outline, and always ends with `ReadyForInteraction = flag`.
    virtual void ShowOutlineImpl(bool flag);
    /// Finds the outline on `ToOutline`'s object, or adds a green one.
    virtual void FindOutlineImpl();

    /// Starts timing a press; subclasses call it from their reaction to offer a long press.
    void StartLongClickCheck();
    void SetDefaultAction(ActionType value) { defaultAction = value; }

    /// Times a running press. A subclass with a frame step of its own calls this one and overrides KeepsStepping.
    void Update() override;
    /// Whether the frame step goes on while no press is being timed.
    virtual bool KeepsStepping() const { return false; }

    ActionType defaultAction = ActionType::PICK_UP;
    bool needOutline = true;
    bool canInteractWithoutAim = false;
    bool autoLoseFocusOnInteraction = true;
    bool interactionOnMouseUp = false;
    bool checkingLongClick = false;
    float clickTime = 0;  // seconds the running press has been held
    float longClickTime = 1.5f;
    Ref<Outline> outline;
    Vec2 startClickPos{0};  // pixels
    bool dirtyHighlight = false;

private:
    void Interaction(InteractionSystem& sourceContext);
    void OnDirtyFocusChanged(bool focused);
    /// The timed press has ended, one way or another.
    void EndLongClickCheck();

    bool canInteract = true;
    /// Outlines destroyed on hiding that are still on the object until the frame ends.
    std::vector<Ref<Outline>> removedOutlines;
};

}  // namespace ink
