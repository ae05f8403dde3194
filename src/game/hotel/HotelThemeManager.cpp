/*
 * Switches the hotel's looks by writing to four shared materials, one for each kind of surface. A
 * Set method finds the look with the given id in its kind's list and calls its ApplyTheme, which
 * comes back to this manager's materials, directly or through an Apply method. The Set methods
 * therefore choose and the Apply methods only write values, so an ApplyTheme that called a Set
 * method would loop without end.
 */
#include "game/hotel/HotelThemeManager.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/image/Texture.h"
#include "engine/render/Material.h"
#include "game/hotel/HotelThemeProducts.h"

namespace ink {

INK_REGISTER(HotelThemeManager);

namespace {

// The first look of the list with that product id, or null.
template <class Product>
Product* FindTheme(const std::vector<Product*>& products, int id) {
    // Empty entries are skipped, and if two looks share an id the earlier one wins.
    const auto found = std::find_if(products.begin(), products.end(),
                                    [id](const Product* product) { return product && product->ProductId() == id; });
    return found == products.end() ? nullptr : *found;
}

template <class Product>
void ApplyById(const std::vector<Product*>& products, int id) {
    // An unknown id leaves the material as it is, with the look put on before.
    if (Product* product = FindTheme(products, id)) product->ApplyTheme();
}

}  // namespace

void HotelThemeManager::Describe(Fields& fields) {
    fields("hotelFloorMaterial", hotelFloorMaterial)("floorThemeProducts", floorThemeProducts);
    fields("hotelMainMaterial", hotelMainMaterial)("wallThemeProducts", wallThemeProducts);
    fields("hotelRoomsWallsMaterial", hotelRoomsWallsMaterial)("roomWallsThemeProducts", roomWallsThemeProducts);
    fields("ceilingMaterial", ceilingMaterial)("ceilingThemeProducts", ceilingThemeProducts);
}

void HotelThemeManager::SetFloorTheme(int id, bool /*save*/) {
    ApplyById(floorThemeProducts, id);
}

void HotelThemeManager::SetWallTheme(int id, bool /*save*/) {
    ApplyById(wallThemeProducts, id);
}

void HotelThemeManager::SetRoomsWallTheme(int id, bool /*save*/) {
    ApplyById(roomWallsThemeProducts, id);
}

void HotelThemeManager::SetCeilingTheme(int id, bool /*save*/) {
    ApplyById(ceilingThemeProducts, id);
}

// Texture and plain flag are written together, so going from a look with a picture to one without
// leaves nothing of the old picture behind.
void HotelThemeManager::SetMaterialTexture(Material& material, const Texture* texture) {
    material.texture = texture;
    // A picture of its own brings its own colours; without one the surfaces keep theirs.
    material.plain = texture != nullptr;
}

// Floors have no colour of their own to set, so the material's colour stays untouched.
void HotelThemeManager::ApplyFloorTheme(const Texture* texture) {
    if (hotelFloorMaterial) SetMaterialTexture(*hotelFloorMaterial, texture);
}

void HotelThemeManager::ApplyWallTheme(const Texture* texture, const Color& color) {
    if (!hotelMainMaterial) return;
    SetMaterialTexture(*hotelMainMaterial, texture);
    hotelMainMaterial->color = color;
}

// Only the tint changes here; the material's texture and plain flag are left alone.
void HotelThemeManager::ApplyRoomsWallsTheme(const Color& color) {
    if (hotelRoomsWallsMaterial) hotelRoomsWallsMaterial->color = color;
}

void HotelThemeManager::ApplyCeilingTheme(const Texture* texture, const Color& color) {
    if (!ceilingMaterial) return;
    SetMaterialTexture(*ceilingMaterial, texture);
    ceilingMaterial->color = color;
}

std::vector<HotelThemeProduct*> HotelThemeManager::GetHotelThemeProductsForUI() const {
    std::vector<HotelThemeProduct*> products;
    // Adding the lists to a vector of base pointers converts each entry, which needs the full
    // product classes and not just their forward declarations.
    products.insert(products.end(), floorThemeProducts.begin(), floorThemeProducts.end());
    products.insert(products.end(), wallThemeProducts.begin(), wallThemeProducts.end());
    products.insert(products.end(), roomWallsThemeProducts.begin(), roomWallsThemeProducts.end());
    products.insert(products.end(), ceilingThemeProducts.begin(), ceilingThemeProducts.end());
    // Empty entries are taken out once, after joining, so callers can use each pointer without a
    // test.
    std::erase(products, nullptr);
    return products;
}

void HotelThemeManager::OnDisable() {
    // The materials belong to the loaded content, not to this manager, and stay on everything that wears them.
    SetFloorTheme(0, false);
    // Each reset needs a look with id 0 in its list; a kind without one keeps its current look.
    // The looks reach the materials through the manager's Instance, so it must still be set at
    // this point.
    SetWallTheme(0, false);
    SetRoomsWallTheme(0, false);
    SetCeilingTheme(0, false);
}

}  // namespace ink
