/*
 * Drives the shop sign: a tap flips the open state, swaps the two plates by scaling them, and
 * passes the new state to the environment and to listeners. ShowOpened does all of this except the
 * tap's sound, so it can also set the state without a tap. The flag changes first and the events
 * come last, so a listener that asks finds the new state.
 */
#include "game/shop/OpenShop.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/SoundEngine.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/Environment.h"

namespace ink {

INK_REGISTER(PlateModel);
INK_REGISTER(OpenShop);

void PlateModel::Describe(Fields& fields) {
    fields("toOutline", toOutline)("foldTime", foldTime);
}

void PlateModel::Show() {
    TweenScale(transform(), Vec3{1, 1, 1}, foldTime);
}

void PlateModel::Hide() {
    // Folded flat about its vertical axis, as though the plate had turned its edge to the viewer.
    TweenScale(transform(), Vec3{0, 1, 0}, foldTime);
}

void OpenShop::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("shopOpen", shopOpen)("innerModelOpened", innerModelOpened)("innerModelClosed", innerModelClosed);
    fields("closeAction", closeAction)("OnOpen", OnOpen)("OnClose", OnClose);
}

void OpenShop::OnCreate() {
    needOutline = true;
    autoLoseFocusOnInteraction = true;
    longClickTime = 1.5f;
    Interactable::SetCanInteract(true);
}

ActionData* OpenShop::GetDefaultAction(InteractionSystem& sourceContext) {
    Log::Info("Get action {}", Time::Now());
    // The close action is offered only while the shop is open and one is set; otherwise the
    // default action is looked up through the interaction system.
    if (shopOpen && closeAction) return closeAction;
    return sourceContext.GetAction(DefaultAction());
}

void OpenShop::OnInteractionAction(InteractionSystem& /*sourceContext*/) {
    Log::Info("Open interaction {}", Time::Now());
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayPlayerEffect(PlayerEffect::OPEN);
    ShowOpened(!shopOpen);
}

void OpenShop::ShowOpened(bool flag) {
    // The old state is not compared, so a call with the current state still raises its event
    // again.
    shopOpen = flag;
    PlateModel* shown = flag ? innerModelOpened.get() : innerModelClosed.get();
    PlateModel* hidden = flag ? innerModelClosed.get() : innerModelOpened.get();
    if (shown) shown->Show();
    if (hidden) hidden->Hide();
    // The outline follows the plate that shows; a fresh one is found on the next focus.
    if (shown && shown->GetOutlineRenderer() && ToOutline.get() != shown->GetOutlineRenderer()) {
        // The outline is switched off while it still targets the old plate and on again once the
        // target has changed; otherwise the old plate would keep its highlight.
        const bool ready = ReadyForInteraction;
        if (ready) ShowOutline(false);
        ToOutline = shown->GetOutlineRenderer();
        outline = nullptr;
        if (ready) ShowOutline(true);
    }
    if (Environment* environment = Environment::Instance) environment->SetSupermarketOpen(flag);
    if (flag) {
        OnOpen.Raise();
    } else {
        OnClose.Raise();
    }
}

}  // namespace ink
