/*
 * Keeps a fixed table, built at compile time, that pairs a class name from content with a test for
 * that class, so that content can refer to C++ classes by text. Find turns a name into a table
 * entry, and FindBelow, called on that entry, runs its test over the components under a scene
 * object. The table is constant and lives for the whole run, so a caller may keep the pointer that
 * Find returns.
 */
#include "game/tutorial/objectives/ObjectClass.h"

#include <array>
#include <type_traits>

#include "engine/scene/SceneObject.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/PaymentObject.h"
#include "game/customers/StoreClient.h"
#include "game/customers/TalkableClient.h"
#include "game/hotel/ElevatorDoor.h"
#include "game/hotel/Garbage.h"
#include "game/hotel/HotelClient.h"
#include "game/hotel/HotelKeyObject.h"
#include "game/hotel/HotelRoomDoor.h"
#include "game/hotel/RoomPriceLabel.h"
#include "game/shop/Cardbox.h"
#include "game/shop/CardboxFurniture.h"
#include "game/shop/Computer.h"
#include "game/shop/Cupboard.h"
#include "game/shop/DecorationFurniture.h"
#include "game/shop/OpenShop.h"
#include "game/shop/PriceLabel.h"
#include "game/shop/Shelf.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/TrashBin.h"
#include "game/shop/VehicleCardbox.h"
#include "game/shop/Warehouse.h"
#include "game/tattoo/TattooScanObject.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/tattoo/TattooingClient.h"

namespace ink {

namespace {

// The entry holds a view of `name`, not a copy, so the text must outlive the table; the string
// literals below do.
template <class T>
constexpr ObjectClass Of(std::string_view name) {
    // The lambda captures nothing and so converts to the plain function pointer `isInstance`. As
    // dynamic_cast accepts derived classes, an entry for a base class also matches objects of the
    // classes derived from it.
    return {name, [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
            std::is_base_of_v<Interactable, T>};
}

constexpr std::array classes{
    // Boxes
    Of<CardboxGeneral>("CardboxGeneral"),
    Of<Cardbox>("Cardbox"),
    Of<VehicleCardbox>("VehicleCardbox"),
    Of<CardboxFurniture>("CardboxFurniture"),
    // Furniture and what stands on it
    Of<Furniture>("Furniture"),
    Of<Cupboard>("Cupboard"),
    Of<DecorationFurniture>("DecorationFurniture"),
    Of<TattooingChairFurniture>("TattooingChairFurniture"),
    Of<Shelf>("Shelf"),
    Of<ShopProduct>("ShopProduct"),
    Of<PriceLabel>("PriceLabel"),
    // The shop's fixed things
    Of<Checkout>("Checkout"),
    Of<PaymentObject>("PaymentObject"),
    Of<TattooScanObject>("TattooScanObject"),
    Of<Computer>("Computer"),
    Of<Warehouse>("Warehouse"),
    Of<TrashBin>("TrashBin"),
    Of<OpenShop>("OpenShop"),
    // The hotel
    Of<Door>("Door"),
    Of<HotelRoomDoor>("HotelRoomDoor"),
    Of<ElevatorDoor>("ElevatorDoor"),
    Of<RoomPriceLabel>("RoomPriceLabel"),
    Of<Garbage>("Garbage"),
    Of<HotelKeyObject>("HotelKeyObject"),
    // Characters
    Of<TalkableClient>("TalkableClient"),
    Of<StoreClient>("StoreClient"),
    Of<TattooingClient>("TattooingClient"),
    Of<HotelClient>("HotelClient"),
};

}  // namespace

const ObjectClass* ObjectClass::Find(std::string_view name) {
    for (const ObjectClass& entry : classes) {
        // The match is exact and case-sensitive: "Cardbox" is found, "cardbox" gives null.
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

std::vector<std::string_view> ObjectClass::Names(bool interactableOnly) {
    std::vector<std::string_view> names;
    for (const ObjectClass& entry : classes) {
        if (entry.interactable || !interactableOnly) names.push_back(entry.name);
    }
    return names;
}

std::vector<Component*> ObjectClass::FindBelow(const SceneObject& root) const {
    std::vector<Component*> found;
    // An inactive root gives an empty list, the same result as a root with no matching component.
    if (!root.IsActive()) return found;
    for (Component* component : root.GetComponentsInChildren<Component>()) {
        // The search gathers components of every type, because the wanted class is known only at
        // run time through `isInstance`.
        if (component->IsEnabled() && isInstance(*component)) found.push_back(component);
    }
    return found;
}

}  // namespace ink
