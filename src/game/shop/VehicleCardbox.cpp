/*
 * Moves a vehicle item between hidden inside its box and standing in front of the player. Open
 * shows and detaches the vehicles, then shrinks the box; Close and ThrowAway both go back through
 * HideVehicles, one animated and one at once. The whileOpenClose flag spans each animation: it
 * turns away further Open and Close calls and withholds THROW until EndAnimation clears it.
 */
#include "game/shop/VehicleCardbox.h"

#include "engine/content/Fields.h"
#include "engine/tween/Tween.h"
#include "game/checkout/Checkout.h"  // the item header needs the counter whole
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/player/PlayerObject.h"
#include "game/shop/FixedReferencedPosition.h"
#include "game/shop/Furniture.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Vehicle.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(VehicleCardbox);

namespace {

void ShowActionsOf(Interactable* interactable) {
    GameManager* game = GameManager::Instance;
    if (game && game->mainUIManager) game->mainUIManager->UpdateAvailableActions(interactable);
}

}  // namespace

void VehicleCardbox::OnEnable() {
    // Only the first enabling records the scale. Enabled again while shrunk to 0.5, the box would
    // otherwise take that for its full size and never grow back.
    if (originScaleKnown) return;
    originScale = transform().LocalScale();
    originScaleKnown = true;
}

void VehicleCardbox::Init(GeneralProduct* product, int count) {
    Cardbox::Init(product, count);
    for (const Ref<ShopProduct>& item : products) {
        if (item) item->object().SetActive(false);
    }
}

void VehicleCardbox::RefreshActions() {
    // A box outside the hands must not replace the actions shown for something else.
    if (grabbed) ShowActionsOf(this);
}

void VehicleCardbox::EndAnimation() {
    whileOpenClose = false;
    RefreshActions();
}

void VehicleCardbox::Open() {
    if (whileOpenClose) return;
    Cardbox::Open();
    whileOpenClose = true;
    for (const Ref<ShopProduct>& item : products) {
        if (!item) continue;
        item->object().SetActive(true);
        // Off before the vehicle comes out, so that it neither pushes the player nor blocks paths
        // while it follows.
        if (Vehicle* vehicle = item->GetComponent<Vehicle>()) vehicle->SetEnabledColliderAndNavmeshObstacle(false);
        // Detached so that it does not move and shrink with the box. From here on the box's
        // destruction no longer takes it along, which is why OnDestroy looks for it.
        item->transform().SetParent(nullptr);
    }
    // The first vehicle stands in front of the player while it waits to be placed.
    if (!products.empty() && products.front()) {
        ShopProduct& first = *products.front();
        Furniture* piece = first.GetComponent<Furniture>();
        PlayerManager* manager = PlayerManager::Instance;
        PlayerObject* player = manager ? manager->PlayerObject().get() : nullptr;
        if (piece && player) {
            first.object().AddComponent<FixedReferencedPosition>().Initialize(player->transform(), *piece);
        }
    }
    RefreshActions();
    // The box shrinks out of the way, low in the hands.
    After(0.5f, [this] {
        // Move and scale run together, so the longer one counts: 0.5 s of waiting plus 0.5 s of
        // moving keeps the box busy for about 1 s after Open.
        Sequence(transform())
            .Append(TweenLocalMove(transform(), GetGrabShift() - Vec3{0, 1, 0}, moveTime))
            .Join(TweenScale(transform(), Vec3{0.5f}, scaleTime))
            .OnComplete(this, [this] { EndAnimation(); });
    });
}

void VehicleCardbox::Close() {
    if (whileOpenClose) return;
    HideVehicles(true);
    RefreshActions();
}

void VehicleCardbox::HideVehicles(bool animate) {
    whileOpenClose = true;
    for (const Ref<ShopProduct>& item : products) {
        if (!item) continue;
        item->object().SetActive(false);
        // Open adds a new follower each time, so the old one has to go or a reopened box would
        // leave two on the vehicle.
        if (auto* follower = item->GetComponent<FixedReferencedPosition>()) Destroy(*follower);
    }
    if (animate) {
        Sequence(transform())
            .Append(TweenLocalMove(transform(), GetGrabShift(), moveTime))
            .Join(TweenScale(transform(), originScale, scaleTime))
            .OnComplete(this, [this] { EndAnimation(); });
    } else {
        // Running tweens are stopped first, or they would go on overwriting the position and scale
        // set below.
        KillTweens(transform());
        transform().SetLocalPosition(GetGrabShift());
        transform().SetLocalScale(originScale);
        // Cleared by hand, since this branch starts no sequence that would end in EndAnimation.
        whileOpenClose = false;
    }
    Cardbox::Close();
}

std::vector<ActionData*> VehicleCardbox::GetAvailableActions(InteractionSystem& sourceContext) {
    std::vector<ActionData*> actions = Cardbox::GetAvailableActions(sourceContext);
    if (whileOpenClose) {
        std::erase_if(actions, [](const ActionData* action) { return action->ActionType() == ActionType::THROW; });
    }
    return actions;
}

ShopProduct* VehicleCardbox::PlaceItem(Shelf& shelf) {
    ShopProduct* placed = Cardbox::PlaceItem(shelf);
    // A failed placement leaves the box alone, even an empty one, and so does a successful one
    // with goods remaining.
    if (placed && products.empty()) {
        // Let go properly first, so that whoever waits for the end of the carry hears of it.
        InteractionSystem* system = InteractionSystem::Instance;
        if (system && system->GetGrabbedObject() == this) system->ResetGrabbed();
        Destroy(object());
        ShowActionsOf(nullptr);
    }
    return placed;
}

void VehicleCardbox::ThrowAway(Vec3 dir) {
    // Comes before the throw, so that the box flies at full size with no tween pulling it back to
    // the hands.
    HideVehicles(false);
    Cardbox::ThrowAway(dir);
}

void VehicleCardbox::OnDestroy() {
    // The vehicles out in front are no children of the box any more.
    for (const Ref<ShopProduct>& item : products) {
        if (item && item->transform().Parent() == nullptr) Destroy(item->object());
    }
}

}  // namespace ink
