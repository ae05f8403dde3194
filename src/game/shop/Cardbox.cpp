/*
 * Holds the items of one product in a box and moves them onto shelves. Init and AddProductInstant
 * spawn items and seat them through PutOnSpot, which appends them to the products list; PlaceItem
 * takes the front one out and hands it to a shelf. The hints and actions read that same list, so
 * it must match what is really in the box. While the box is carried, the interaction system keeps
 * a list of objects whose layer it changed, and items that join or leave the box then have to be
 * squared with it.
 */
#include "game/shop/Cardbox.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/checkout/Checkout.h"  // the item header needs the counter whole
#include "game/core/GameLayers.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/FixedReferencedPosition.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/PickupProductsFromShelfAddon.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/shop/Shelf.h"
#include "game/shop/ShopProduct.h"
#include "game/tutorial/TutorialManager.h"

namespace ink {

INK_REGISTER(Cardbox);

namespace {

// The names are looked up by the enum's numeric value, so their order must follow the enum's. A
// value past the table comes out as digits: 7 gives "7".
std::string StorageTypeEnumName(StorageType type) {
    static constexpr std::array<const char*, 5> names = {"Shelf", "None", "CoffeeRobot", "Fridge", "ParkingMachine"};
    const auto index = static_cast<size_t>(type);
    return index < names.size() ? names[index] : std::to_string(index);
}

ShopProduct* SpawnItem(ProductData& product) {
    ProductManager* manager = ProductManager::Instance;
    if (!manager) {
        Log::Error("No product manager to make an item of product {}", product.ProductId());
        return nullptr;
    }
    return manager->SpawnProduct(product);
}

}  // namespace

void Cardbox::Describe(Fields& fields) {
    CardboxGeneral::Describe(fields);
    fields("productUseSpotRotation", productUseSpotRotation)("changeProductsActiveOnOpenClose",
                                                             changeProductsActiveOnOpenClose);
}

// Fills the spots in order and may seat fewer items than count: with a count of 6 and four spots,
// one of them null, three are made. The first failed spawn ends the filling.
void Cardbox::Init(GeneralProduct* product, int count) {
    CardboxGeneral::Init(product, count);
    prod = dynamic_cast<ProductData*>(product);
    if (!prod) {
        Log::Error("cardbox '{}' is given no product", object().Name());
        return;
    }
    for (int i = 0; i < count && i < static_cast<int>(spots.size()); ++i) {
        if (!spots[i]) continue;
        ShopProduct* item = SpawnItem(*prod);
        if (!item) return;
        // Items turn like their own spot or, without productUseSpotRotation, all like the first
        // spot; a null first spot falls back to the item's own.
        PutOnSpot(*item, *spots[i], productUseSpotRotation || !spots[0] ? *spots[i] : *spots[0]);
        if (changeProductsActiveOnOpenClose) item->object().SetActive(false);
        if (ink::Collider* collider = item->Collider()) collider->SetEnabled(false);
    }
}

// The turn is set after the parent, so it comes from turnLike even when the spot itself is turned
// another way.
void Cardbox::PutOnSpot(ShopProduct& item, Transform& spot, const Transform& turnLike) {
    Transform& pose = item.transform();
    pose.SetParent(&spot, false);
    pose.SetLocalPosition(Vec3{0});
    pose.SetRotation(turnLike.Rotation());
    item.SetLocation(ShopProduct::Location::InCardbox);
    item.SetSpot(&spot);
    products.emplace_back(&item);
}

GeneralProduct* Cardbox::GetProductData() {
    return prod;
}

void Cardbox::Open() {
    CardboxGeneral::Open();
    // Cancels a hide still pending from a recent Close, which would otherwise make the items
    // vanish from the open box.
    openCloseRoutine.Stop();
    if (!changeProductsActiveOnOpenClose) return;
    for (const Ref<ShopProduct>& item : products) {
        if (item) item->object().SetActive(true);
    }
}

void Cardbox::Close() {
    CardboxGeneral::Close();
    openCloseRoutine.Stop();
    if (!changeProductsActiveOnOpenClose) return;
    // The list is read when the delay ends, not now, so an item that has left the box by then is
    // not hidden.
    openCloseRoutine = After(hideDelay, [this] {
        for (const Ref<ShopProduct>& item : products) {
            if (item) item->object().SetActive(false);
        }
    });
}

std::optional<std::string> Cardbox::GetInfo(InteractionSystem&) {
    // Emptiness is tested before the lid, so an empty closed box is not asked to be opened.
    if (products.empty()) return LocalizationManager::GetLocalizedString("HINT_THROW_THE_BOX_TO_TRASH");
    if (closed) return LocalizationManager::GetLocalizedString("HINT_OPEN_THE_BOX");
    ProductData* first = products.front() ? products.front()->GetProductData() : nullptr;
    if (!first) return std::nullopt;
    // A product without a usable label costs the hint, not the frame.
    try {
        return first->GetDestinationLabel();
    } catch (const std::logic_error& error) {
        Log::Error("{}", error.what());
        return std::nullopt;
    }
}

std::vector<ActionData*> Cardbox::GetAvailableActions(InteractionSystem& sourceContext) {
    std::vector<ActionData*> actions = CardboxGeneral::GetAvailableActions(sourceContext);
    if (!closed && !products.empty() && sourceContext.GetCurrentShelf()) {
        // Put in front, so placing comes before the general box actions.
        if (ActionData* place = sourceContext.GetAction(ActionType::PLACE)) actions.insert(actions.begin(), place);
    }
    return actions;
}

// Returns nothing when the front item can be placed, else the reason to show. Room is tested
// first, so a shelf without a free spot answers without the wrong sound; that sound marks a shelf
// that has a spot but refuses the item.
std::optional<std::string> Cardbox::GetCanPlaceInfo(Shelf& shelf) {
    if (products.empty() || !products.front()) return LocalizationManager::GetLocalizedString("HINT_NO_MORE_PRODUCTS");
    ShopProduct& item = *products.front();
    ProductData* product = item.GetProductData();
    if (!product) return LocalizationManager::GetLocalizedString("HINT_NO_MORE_PRODUCTS");
    if (!shelf.GetNextSpot(*product)) {
        return std::string(TutorialManager::WrongColorPrefix) +
               LocalizationManager::GetLocalizedString("HINT_NO_MORE_SPACE");
    }
    if (shelf.CanPlaceProduct(item)) return std::nullopt;
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(UIClipType::WRONG);
    if (shelf.HasProducts()) {
        return std::string(TutorialManager::WrongColorPrefix) +
               LocalizationManager::GetLocalizedString("HINT_MUST_BE_SAME");
    }
    // The shelf is empty, so it is the wrong kind of furniture: name the kind that the product needs.
    std::string furniture = StorageTypeEnumName(product->StorageType());
    if (FurnitureManager* manager = FurnitureManager::Instance) {
        if (FurnitureData* data = manager->GetFurnitureByType(product->StorageType())) {
            furniture = LocalizationManager::GetLocalizedString(data->GetName());
        }
    }
    return std::string(TutorialManager::WrongColorPrefix) +
           LocalizationManager::GetLocalizedString("HINT_CANNOT_PLACE", furniture);
}

// Takes an item out of the carried box's layer change. The collider's object being listed is the
// sign that the item was part of that change; its renderers are then checked one by one, so those
// not listed keep their layer.
void Cardbox::GiveBackLayers(ShopProduct& item) {
    InteractionSystem* system = InteractionSystem::Instance;
    if (!system || !system->changeGrabbedObjectLayer()) return;
    ink::Collider* collider = item.Collider();
    if (!collider) return;
    const auto& changed = system->grabbedObjectChangedLayer();
    const auto listed = [&](const SceneObject& object) {
        return std::ranges::any_of(changed, [&](const auto& entry) { return entry.first.get() == &object; });
    };
    if (!listed(collider->object())) return;
    // The carry's end would give them back the layer they had when it began, which is this one too.
    item.object().SetLayer(layers::interactable);
    collider->object().SetLayer(layers::interactable);
    for (Renderer* renderer : collider->object().GetComponentsInChildren<Renderer>(Inactive::Include)) {
        if (listed(renderer->object())) renderer->object().SetLayer(layers::interactable);
    }
}

// Null means that nothing was placed and the box is unchanged: the checks all come before the item
// is removed.
ShopProduct* Cardbox::PlaceItem(Shelf& shelf) {
    if (products.empty() || !products.front()) return nullptr;
    Ref<ShopProduct> item = products.front();
    ProductData* product = item->GetProductData();
    Transform* spot = product ? shelf.GetNextSpot(*product) : nullptr;
    if (!spot) return nullptr;
    // Out of the box before it is on the shelf: the shelf's news may write the save, which must hold it once.
    std::erase_if(products, [&](const Ref<ShopProduct>& entry) { return entry.get() == item.get(); });
    shelf.AddProduct(*item, spot, true, true);
    GiveBackLayers(*item);
    // The lower the box, the higher the jump: at height 0.4 it adds 0.4 to the shelf's own jump
    // height, and from 1.2 up it adds nothing.
    const float jumpPower = std::max((1.2f - transform().Position().y) * 0.5f, 0.0f) + shelf.GetJumpHeight();
    item->PlaceOnSpot(*spot, ShopProduct::Location::OnShelf, jumpPower, false, true);
    if (ink::Collider* collider = item->Collider()) collider->SetEnabled(true);
    if (auto* follower = item->GetComponent<FixedReferencedPosition>()) Destroy(*follower);
    GameManager::OnPlaceProductOnCupboard.Raise(shelf.GetCupboard(), item.get());
    return item;
}

bool Cardbox::CanMoveToWarehouse() {
    return !products.empty() && !grabbed;
}

void Cardbox::AddProductInstant(ProductData& product) {
    prod = &product;
    Transform* free = PickupProductsFromShelfAddon::FindFirstFreeSpot(*this);
    if (!free) {
        Log::Error("cardbox '{}' has no free spot", object().Name());
        return;
    }
    ShopProduct* item = SpawnItem(product);
    if (!item) return;
    PutOnSpot(*item, *free, spots[0] ? *spots[0] : *free);
    InteractionSystem* system = InteractionSystem::Instance;
    // An item that joins a box already in hand missed the change made at the grab, so its
    // renderers, inactive ones included, are handed over here.
    if (system && system->changeGrabbedObjectLayer() && system->GetGrabbedObject() == this) {
        std::vector<SceneObject*> objects;
        for (Renderer* renderer : item->GetComponentsInChildren<Renderer>(Inactive::Include)) {
            objects.push_back(&renderer->object());
        }
        system->AddGrabbedObjectChangedLayer(objects);
    }
}

}  // namespace ink
