/*
 * Defines the four kinds of look and how each one reaches its material. SetSelected does not write
 * anything itself: it passes the product id to the theme manager, which finds the look with that
 * id and calls its ApplyTheme. Both steps go through HotelThemeManager::Instance and quietly do
 * nothing while there is no manager.
 */
#include "game/hotel/HotelThemeProducts.h"

#include "engine/content/Fields.h"
#include "engine/image/Texture.h"
#include "engine/render/Material.h"
#include "game/core/LocalizationManager.h"
#include "game/hotel/HotelThemeManager.h"

namespace ink {

INK_REGISTER(HotelThemeFloorProduct);
INK_REGISTER(HotelThemeWallProduct);
INK_REGISTER(HotelThemeRoomsWallProduct);
INK_REGISTER(HotelThemeCeilingProduct);

namespace {

HotelThemeManager* Manager() {
    return HotelThemeManager::Instance.get();
}

}  // namespace

void HotelThemeProduct::Describe(Fields& fields) {
    // The base class is called first at each level; without it the fields that GeneralProduct
    // describes would be left out.
    GeneralProduct::Describe(fields);
    fields("nameLocalizationKey", nameLocalizationKey)("uiSprite", uiSprite);
}

std::string HotelThemeProduct::GetName() const {
    return LocalizationManager::GetLocalizedString(nameLocalizationKey);
}

void HotelThemeFloorProduct::Describe(Fields& fields) {
    HotelThemeProduct::Describe(fields);
    fields("texture2D", texture2D);
}

// Writes to the material directly, so it has to test for a missing material itself. A null
// texture2D is valid and gives the floor its own look back.
void HotelThemeFloorProduct::ApplyTheme() {
    HotelThemeManager* manager = Manager();
    if (manager && manager->HotelFloorMaterial()) {
        HotelThemeManager::SetMaterialTexture(*manager->HotelFloorMaterial(), texture2D);
    }
}

void HotelThemeFloorProduct::SetSelected() {
    // The manager searches its own list, so a look missing from that list is not put on. The
    // second argument has no effect.
    if (HotelThemeManager* manager = Manager()) manager->SetFloorTheme(productId, true);
}

void HotelThemeWallProduct::Describe(Fields& fields) {
    HotelThemeProduct::Describe(fields);
    fields("mainTexture", mainTexture)("mainColor", mainColor);
}

void HotelThemeWallProduct::ApplyTheme() {
    // The manager's method tests for the material, so only the manager is tested here.
    if (HotelThemeManager* manager = Manager()) manager->ApplyWallTheme(mainTexture, mainColor);
}

void HotelThemeWallProduct::SetSelected() {
    if (HotelThemeManager* manager = Manager()) manager->SetWallTheme(productId, true);
}

void HotelThemeRoomsWallProduct::Describe(Fields& fields) {
    HotelThemeProduct::Describe(fields);
    fields("color", color);
}

// Sets the colour alone, so the white default replaces an earlier tint.
void HotelThemeRoomsWallProduct::ApplyTheme() {
    HotelThemeManager* manager = Manager();
    if (manager && manager->HotelRoomsWallsMaterial()) manager->HotelRoomsWallsMaterial()->color = color;
}

void HotelThemeRoomsWallProduct::SetSelected() {
    if (HotelThemeManager* manager = Manager()) manager->SetRoomsWallTheme(productId, true);
}

void HotelThemeCeilingProduct::Describe(Fields& fields) {
    HotelThemeProduct::Describe(fields);
    fields("texture2D", texture2D)("color", color);
}

void HotelThemeCeilingProduct::ApplyTheme() {
    // Picture and colour are passed together, so the tint of the previous ceiling cannot linger
    // under a new picture.
    if (HotelThemeManager* manager = Manager()) manager->ApplyCeilingTheme(texture2D, color);
}

void HotelThemeCeilingProduct::SetSelected() {
    if (HotelThemeManager* manager = Manager()) manager->SetCeilingTheme(productId, true);
}

}  // namespace ink
