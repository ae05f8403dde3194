/*
 * Runs a furniture box from filling to sale or unpacking. Open marks the box busy, raises the
 * counter shared by all cardboxes and starts Unpack, which lets go of the box, sinks it and hands
 * the piece to FurnitureManager for placement. Repack undoes the busy state when the piece is
 * packed back. The selling path goes through PerformAction, whose dialog callbacks decide at
 * answer time whether the box is still there to be sold. Each raise of the shared counter is
 * matched by one drop, either at the end of Unpack or in OnDestroy.
 */
#include "game/shop/CardboxFurniture.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/ObjectSpawner.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(CardboxFurniture);

void CardboxFurniture::Init(GeneralProduct* product, int count) {
    CardboxGeneral::Init(product, count);
    // The cast gives null for a product that is not furniture. Such a box is logged, and Open and
    // PerformAction later test the pointer before they use it.
    currentFurnitureData = dynamic_cast<FurnitureData*>(product);
    if (!currentFurnitureData) Log::Error("cardbox '{}' is given no furniture", object().Name());
    if (count == 0) hasFurniture = false;
}

GeneralProduct* CardboxFurniture::GetProductData() {
    return currentFurnitureData;
}

// The result is already a whole number, kept as a float. With halves going to even, a price of 10
// gives 7.5 and pays 8, while 30 gives 22.5 and pays 22.
float CardboxFurniture::SellRefund(float unitPrice) {
    return static_cast<float>(RoundToInt(unitPrice * 0.75f));
}

void CardboxFurniture::Open() {
    if (unpackingThis) return;
    CardboxGeneral::Open();
    if (!hasFurniture || !currentFurnitureData) return;
    // Both flags and the counter are set before the routine starts, so a second Open during its
    // first wait returns at once and cannot raise the counter twice.
    unpackingThis = true;
    countedUnpacking = true;
    ++unpacking;
    SetCanInteract(false);
    StartRoutine(Unpack());
}

Routine CardboxFurniture::Unpack() {
    co_await Seconds(0.1f);
    // The hands are emptied only if they hold this very box; after the wait they may hold
    // something else.
    if (InteractionSystem* system = InteractionSystem::Instance; system && system->GetGrabbedObject() == this) {
        system->ResetGrabbed();
    }
    if (Environment* environment = Environment::Instance) {
        if (ObjectSpawner* spawner = environment->GetCardboxSpawner()) transform().SetParent(&spawner->transform());
    }
    // Nothing may knock the sinking box about, nor take it.
    sunkColliders.clear();
    for (Collider* collider : GetComponentsInChildren<Collider>(Inactive::Include)) {
        // Only colliders that were enabled are remembered, so Repack does not switch on one that
        // was already off.
        if (!collider->IsEnabled()) continue;
        collider->SetEnabled(false);
        sunkColliders.emplace_back(collider);
    }
    // The local position is read after the change of parent, so the drop of 1 is measured in the
    // new parent's space. The shrink starts at 0.2 s and lasts 0.3 s, so both tweens end together
    // at 0.5 s.
    TweenLocalMove(transform(), transform().LocalPosition() - Vec3{0, 1, 0}, 0.5f);
    TweenScale(transform(), Vec3{0}, 0.3f).SetDelay(0.2f);
    if (FurnitureManager* manager = FurnitureManager::Instance) {
        manager->SpawnFurnitureForPlacement(*currentFurnitureData, transform().Position(), object());
    } else {
        Log::Error("No furniture manager to unpack '{}'", object().Name());
    }
    // The count drops even when no manager was found, so other boxes do not stay locked. This box
    // keeps unpackingThis and remains busy until Repack.
    countedUnpacking = false;
    --unpacking;
}

void CardboxFurniture::Repack() {
    // A piece packed back quickly may find the tweens still running; left alive, they would go on
    // sinking and shrinking the restored box.
    KillTweens(transform());
    for (const Ref<Collider>& collider : sunkColliders) {
        if (collider) collider->SetEnabled(true);
    }
    sunkColliders.clear();
    unpackingThis = false;
    SetCanInteract(true);
}

void CardboxFurniture::OnDestroy() {
    // A box destroyed before Unpack reached its end still holds its count. Without this drop the
    // shared counter would stay above zero and CanBeInteracted would go on refusing boxes.
    if (countedUnpacking) --unpacking;
    countedUnpacking = false;
}

std::optional<std::string> CardboxFurniture::GetInfo(InteractionSystem&) {
    if (hasFurniture && closed) return std::string("Open the box to place a new piece of furniture");
    return std::string("Throw the box in the trash");
}

std::vector<ActionData*> CardboxFurniture::GetAvailableActions(InteractionSystem& sourceContext) {
    if (unpackingThis) return {};
    std::vector<ActionData*> actions = CardboxGeneral::GetAvailableActions(sourceContext);
    if (ActionData* sell = sourceContext.GetAction(ActionType::SELL)) actions.push_back(sell);
    return actions;
}

void CardboxFurniture::PerformAction(ActionType type) {
    if (type != ActionType::SELL || unpackingThis || !currentFurnitureData) return;
    GameManager* game = GameManager::Instance;
    MainUIManager* screens = game ? game->mainUIManager.get() : nullptr;
    AcceptOrRejectGenericDialog* dialog = screens ? screens->AcceptOrRejectDialog.get() : nullptr;
    if (!dialog) return;
    const int percent = FurnitureManager::SellFurnitureCardboxPricePercent;
    const std::string name = LocalizationManager::GetLocalizedString(currentFurnitureData->GetName());
    // The percentage is read from FurnitureManager, while the sum comes from SellRefund with its
    // own factor, so a change of the rate concerns both places.
    const std::string refund = fmt::format("{}% <color=green>(<sprite=0> {})</color>", percent,
                                           RoundToInt(SellRefund(currentFurnitureData->UnitPrice())));
    // The callbacks run later, when the player answers, so they capture these references and test
    // them again before use.
    Ref<CardboxFurniture> box = this;
    Ref<AcceptOrRejectGenericDialog> shown = dialog;
    AcceptOrRejectGenericDialog::Context context;
    context.Message = LocalizationManager::GetLocalizedStringParams("SELL_CARDBOX_MESSAGE",
                                                                    {"<color=yellow>(" + name + ")</color>", refund});
    context.OnAccept = [box, shown] {
        // Only the box still in the hands is sold: one opened meanwhile holds the piece being placed, and selling it
        // too would pay for a piece the player keeps. A box that cannot be sold yet keeps the question open.
        const InteractionSystem* hands = InteractionSystem::Instance;
        const bool held = box && hands && hands->GetGrabbedObject() == box.get();
        // A box no longer held counts as answered without any sale: the test stops at !held, and
        // the dialog just closes.
        const bool answered = !held || (FurnitureManager::Instance &&
                                        FurnitureManager::Instance->SellCurrentGrabbedFurnitureCardbox(box));
        if (answered && shown) shown->Hide();
    };
    context.OnReject = [shown] {
        if (shown) shown->Hide();
    };
    context.ChangeAcceptButtonText = true;
    context.AcceptButtonText = LocalizationManager::GetLocalizedString("ACTION_SELL");
    context.ChangeRejectButtonText = true;
    context.RejectButtonText = LocalizationManager::GetLocalizedString("UI_CANCEL");
    dialog->SetContext(std::move(context));
    dialog->Show();
}

}  // namespace ink
