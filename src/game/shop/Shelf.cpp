/*
 * Holds the items of one shelf and the state that follows from them: the current product, the
 * spots of its layout and the price label. The first item sets this state, and removing the last
 * one drops the label and the product again. CanPlaceProduct and GetNextSpot answer whether and
 * where an item fits, and AddProduct then records it; SpawnInitialProducts does the whole filling
 * in one call. The cupboard is told of changes. The interaction part offers placing and taking to
 * the player and hands a long click on to the cupboard.
 */
#include "game/shop/Shelf.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/render/Outline.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/checkout/Checkout.h"
#include "game/core/SceneUtilities.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/shop/CardboxGeneral.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/PriceLabel.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/shop/ShelfPlacing.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Vehicle.h"

namespace ink {

INK_REGISTER(Shelf);

namespace {

/// The carried object when it is a box of products, not of furniture.
CardboxGeneral* CarriedProductBox(InteractionSystem& system) {
    // Empty hands give null here as well, since a dynamic_cast of null yields null. A furniture
    // box fails the second cast.
    auto* box = dynamic_cast<CardboxGeneral*>(system.GetGrabbedObject());
    return box && dynamic_cast<ProductData*>(box->GetProductData()) ? box : nullptr;
}

}  // namespace

void Shelf::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("ShelfPlacings", ShelfPlacings)("productPricePosition", productPricePosition)("cupboard", cupboard);
    fields("useOwnOutline", useOwnOutline)("spotDecoration", spotDecoration)("shelfSelectAnim", shelfSelectAnim);
}

void Shelf::OnCreate() {
    needOutline = true;
    autoLoseFocusOnInteraction = true;
    longClickTime = 1.5f;
    SetCanInteract(true);
}

Cupboard* Shelf::GetCupboard() {
    // The cupboard is searched for among the parents once and then remembered, unless the content
    // already names it.
    if (!cupboard) cupboard = object().GetComponentInParent<Cupboard>();
    return cupboard;
}

int Shelf::DefaultSpotsCount() const {
    if (ShelfPlacings.empty() || !ShelfPlacings.front()) return 0;
    return static_cast<int>(ShelfPlacings.front()->spots.size());
}

float Shelf::GetJumpHeight() const {
    // GetCupboard may store what it finds, hence the const_cast in a method that otherwise changes
    // nothing.
    Cupboard* owner = const_cast<Shelf*>(this)->GetCupboard();
    FurnitureData* data = owner ? owner->FurnitureData() : nullptr;
    return data ? data->ProductJumpHeight() : 0.1f;
}

bool Shelf::HasProductsToBuy() const {
    // The price must lie strictly below affordableFactor × market price: with a factor of 2 and a
    // market price of 10, 19.99 sells and 20 does not.
    return HasProducts() && currentProductType && currentProductType->HasAvailablePrice();
}

// The first layout of the product's placing type wins, and the shelf's first layout stands in when
// none matches. With no layout at all the spot list becomes empty, so GetNextSpot finds no place.
void Shelf::DetermineSpots(ProductData& product) {
    ShelfPlacing* chosen = nullptr;
    for (const Ref<ShelfPlacing>& placing : ShelfPlacings) {
        if (placing && placing->PlacingType == product.ShelfPlacingType()) {
            chosen = placing;
            break;
        }
    }
    if (!chosen && !ShelfPlacings.empty()) chosen = ShelfPlacings.front();
    productSpots = chosen ? chosen->spots : std::vector<Ref<Transform>>{};
}

Transform* Shelf::GetNextSpot(ProductData& product) {
    // The layout is chosen anew only while the shelf is empty; with items standing on it, the
    // spots must remain those they were placed on.
    if (products.empty()) DetermineSpots(product);
    if (products.size() >= productSpots.size()) return nullptr;
    // Removal can leave a gap in the middle, so the spots are searched from the start instead of
    // using the item count as an index.
    for (const Ref<Transform>& spot : productSpots) {
        const bool taken = std::any_of(products.begin(), products.end(), [&](const Ref<ShopProduct>& item) {
            return item && item->GetSpot() == spot.get();
        });
        if (!taken) return spot;
    }
    return nullptr;
}

bool Shelf::CanPlaceProduct(ShopProduct& item) {
    ProductData* product = item.GetProductData();
    Cupboard* owner = GetCupboard();
    FurnitureData* data = owner ? owner->FurnitureData() : nullptr;
    // The storage kinds of product and furniture must agree, so a fridge product is refused by a
    // plain shelf even when that is empty.
    if (!product || !data || product->StorageType() != data->StorageType()) return false;
    // Products are compared by address: a filled shelf takes more of the very same ProductData and
    // nothing else.
    return products.empty() || currentProductType == product;
}

// The item should already stand on its spot, because GetNextSpot judges a spot by what the items
// report. The save flag marks a change the cupboard must be notified of, and notify raises
// OnPlaceProduct; the initial filling sets neither.
void Shelf::AddProduct(ShopProduct& item, Transform* spot, bool notify, bool save) {
    // This block has to run before the item is appended, as the empty list is how the first item
    // is recognised.
    if (products.empty()) {
        if (ProductData* product = item.GetProductData()) {
            currentProductType = product;
            DetermineSpots(*product);
            ShowPrice(item, *product);
        }
        if (Vehicle* vehicle = item.object().GetComponent<Vehicle>())
            vehicle->SetEnabledColliderAndNavmeshObstacle(true);
        // While the player goes on filling, a label under the aim would take the taps meant for the shelf.
        if (save && priceLabel) priceLabel->SetColliderEnabled(false);
    }
    products.emplace_back(&item);
    if (Cupboard* owner = GetCupboard()) owner->OnProductsChanged();
    if (spotDecoration && spot) {
        SceneObject& decoration = Instantiate(*spotDecoration, spot);
        // RemoveProduct looks the decoration up under the spot by this name, so both places must
        // use the same one.
        decoration.SetName("decoration");
        decoration.transform().SetLocalPosition(Vec3{0});
        decoration.transform().SetLocalRotation(Quat{1, 0, 0, 0});
    }
    if (notify) OnPlaceProduct.Raise(this);
    if (save) {
        if (Cupboard* owner = GetCupboard()) owner->NotifyChanged(false);
    }
}

void Shelf::ShowPrice(ShopProduct& item, ProductData& product) {
    // Products without a label still become the shelf's current product; they merely skip the
    // card.
    if (!product.NeedPriceLabel()) return;
    if (!priceLabel) {
        Environment* environment = Environment::Instance;
        if (!environment) return;
        PriceLabel* created = environment->CreatePrice().GetComponent<PriceLabel>();
        if (!created) {
            Log::Error("The price label template has no PriceLabel");
            return;
        }
        Transform* place = productPricePosition;
        // A vehicle's own pivot takes precedence over the shelf's price position.
        if (Vehicle* vehicle = item.object().GetComponent<Vehicle>(); vehicle && vehicle->GetPriceLabelPivot())
            place = vehicle->GetPriceLabelPivot();
        if (place) {
            created->transform().SetParent(place);
            created->transform().SetLocalPosition(Vec3{0});
            created->transform().SetLocalRotation(Quat{1, 0, 0, 0});
        }
        created->Init(*this);
        // The label is registered under its product, and RemovePriceLabel has to name the same
        // product to take it out again.
        environment->AddPriceLabel(product, *created);
        priceLabel = created;
    }
    // An existing label is reused: it is switched on and given the current price.
    priceLabel->object().SetActive(true);
    priceLabel->UpdatePrice(product.MyStorePrice());
}

void Shelf::RemovePriceLabel() {
    if (priceLabel) {
        // currentProductType is the key under which the environment knows the label, so it may be
        // cleared only after this call, and the label destroyed only after it too.
        if (Environment* environment = Environment::Instance; environment && currentProductType)
            environment->RemovePriceLabel(*currentProductType, *priceLabel);
        Destroy(priceLabel->object());
        priceLabel = nullptr;
    }
    // Cleared even when there was no label, so that an emptied shelf no longer names a product.
    currentProductType = nullptr;
}

// The item is taken off the list but not destroyed; it is returned for the caller to deal with, or
// null from an empty shelf.
ShopProduct* Shelf::RemoveLastProduct() {
    if (products.empty()) return nullptr;
    Ref<ShopProduct> item = products.back();
    products.pop_back();
    if (products.empty()) RemovePriceLabel();
    if (Cupboard* owner = GetCupboard()) {
        owner->NotifyChanged(false);
        owner->OnProductsChanged();
    }
    return item;
}

void Shelf::RemoveProduct(ShopProduct& item) {
    if (spotDecoration) {
        // The item's parent is taken to be its spot, so the item must not be moved elsewhere
        // before this call.
        if (Transform* spot = item.transform().Parent()) {
            if (Transform* decoration = spot->Find("decoration")) Destroy(decoration->object());
        }
    }
    // References to items that no longer exist go too; otherwise they would keep the shelf from
    // counting as empty. The item itself lives on, and its destruction is left to the caller.
    std::erase_if(products, [&](const Ref<ShopProduct>& held) { return !held || held.get() == &item; });
    if (Cupboard* owner = GetCupboard()) owner->OnProductsChanged();
    if (products.empty()) RemovePriceLabel();
    if (Cupboard* owner = GetCupboard()) owner->NotifyChanged(false);
}

void Shelf::SpawnInitialProducts(ProductData& product, int count) {
    // The spots must be chosen first, since the loop below indexes them.
    DetermineSpots(product);
    ProductManager* manager = ProductManager::Instance;
    if (!manager) return;
    // A damaged record may ask for more than fits: a shelf never holds more items than spots.
    count = std::clamp(count, 0, ProductSpotsCount());
    for (int i = 0; i < count; ++i) {
        Transform* spot = productSpots[static_cast<size_t>(i)];
        // A missing spot or a failed spawn is skipped without a substitute, so fewer items than
        // asked for may end up here.
        if (!spot) continue;
        ShopProduct* item = manager->SpawnProduct(product);
        if (!item) continue;
        // Placed before it is added, so that the spot already counts as taken once the shelf lists
        // the item.
        item->PlaceOnSpot(*spot, ShopProduct::Location::OnShelf, GetJumpHeight(), true, true);
        AddProduct(*item, spot, false, false);
    }
}

// Interaction

bool Shelf::CheckCanPlaceProducts(InteractionSystem& sourceContext) const {
    // This looks at the box alone; whether its product suits the shelf is answered by
    // CanPlaceProduct.
    CardboxGeneral* box = CarriedProductBox(sourceContext);
    return box && box->IsOpened() && box->HasProducts();
}

bool Shelf::CheckCanGetProductFromThisShelf(InteractionSystem& sourceContext) const {
    if (products.empty()) return false;
    GrabbedObject* carried = sourceContext.GetGrabbedObject();
    if (!carried) return true;
    auto* box = dynamic_cast<CardboxGeneral*>(carried);
    if (!box || !currentProductType) return false;
    // The box must already be one for this product, even when it is empty. With an amount of 12, a
    // box holding 11 passes and one holding 12 does not.
    return box->GetProductData() == currentProductType && box->GetProductsNumber() < currentProductType->AmountInBox();
}

bool Shelf::CanBeInteracted(InteractionSystem& sourceContext) {
    return CheckCanPlaceProducts(sourceContext);
}

ActionData* Shelf::GetDefaultAction(InteractionSystem& sourceContext) {
    // Without an open, filled product box in the hands the shelf offers the move action in place
    // of its default.
    return sourceContext.GetAction(CheckCanPlaceProducts(sourceContext) ? defaultAction : ActionType::MOVE);
}

std::vector<ActionData*> Shelf::GetAvailableActions(InteractionSystem& sourceContext) {
    std::vector<ActionData*> actions;
    if (CheckCanGetProductFromThisShelf(sourceContext)) {
        if (ActionData* action = sourceContext.GetAction(ActionType::PICK_UP_FROM_SHELF)) actions.push_back(action);
    }
    return actions;
}

void Shelf::OnInteractionAction(InteractionSystem& /*sourceContext*/) {
    Log::Info("Checking LONG CLICK {}", Time::Now());
    StartLongClickCheck();
}

bool Shelf::SupportsLongClick() {
    Cupboard* owner = GetCupboard();
    InteractionSystem* system = InteractionSystem::Instance;
    // Moving needs free hands and a cupboard that does not block it; the shelf has no long click
    // otherwise.
    return owner && !owner->BlockMoving() && system && !system->GetGrabbedObject();
}

void Shelf::HandleLongClick() {
    Log::Info("HANDLING LONG CLICK {}", Time::Now());
    if (Cupboard* owner = GetCupboard(); owner && InteractionSystem::Instance)
        InteractionSystem::Instance->HandleLongClicked(*owner);
}

bool Shelf::ShouldDisplayLongClickInteractionHint() {
    // The hint waits until the tutorial has gone past the given step; being at that step is not
    // enough.
    return DataSaver::Instance && DataSaver::Instance->GetTutorialStep() > longClickHintAfterStep;
}

void Shelf::OnOutlineOn() {
    if (shelfSelectAnim) shelfSelectAnim->PlayForward();
}

void Shelf::OnOutlineOff() {
    if (shelfSelectAnim) shelfSelectAnim->PlayBack();
}

void Shelf::FindOutlineImpl() {
    if (!useOwnOutline) {
        Interactable::FindOutlineImpl();
        return;
    }
    // Looks at this object alone, so a shelf with its own outline needs the Outline component on
    // the same object.
    outline = object().GetComponent<Outline>();
}

}  // namespace ink
