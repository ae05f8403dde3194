#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "game/core/Singleton.h"

namespace ink {

class HotelThemeCeilingProduct;
class HotelThemeFloorProduct;
class HotelThemeProduct;
class HotelThemeRoomsWallProduct;
class HotelThemeWallProduct;
class Material;
class Texture;

/// Dresses the hotel in its chosen looks. It holds the four materials that the wing's surfaces share (the floor, the
/// main walls, the rooms' walls and the ceiling) and the looks of each kind, and puts a look on by its id.
///
/// A look with a picture of its own shows that picture, times its colour, in place of the surface's own colours; a
/// look without one keeps the surface's modelled look and only tints it, which is how id 0 gives the wing back its
/// authored look. When the manager is switched off it puts id 0 of every kind back. Nothing of the choice is saved.
class HotelThemeManager final : public Singleton<HotelThemeManager> {
public:
    void Describe(Fields& fields) override;

    /// Put on the look of that kind whose product id is `id`; an id that no look has changes nothing. `save` is
    /// not read: the choice is not kept.
    void SetFloorTheme(int id, bool save);
    void SetWallTheme(int id, bool save);
    void SetRoomsWallTheme(int id, bool save);
    void SetCeilingTheme(int id, bool save);

    /// Set the shared materials' values.
    void ApplyFloorTheme(const Texture* texture);
    void ApplyWallTheme(const Texture* texture, const Color& color);
    void ApplyRoomsWallsTheme(const Color& color);
    void ApplyCeilingTheme(const Texture* texture, const Color& color);

    /// Every look for the shop's list: floors, walls, rooms' walls, then ceilings.
    std::vector<HotelThemeProduct*> GetHotelThemeProductsForUI() const;
    /// Does nothing: a chosen look is not restored.
    void UpdateTheme() {}

    Material* HotelFloorMaterial() const { return hotelFloorMaterial; }
    Material* HotelMainMaterial() const { return hotelMainMaterial; }
    Material* HotelRoomsWallsMaterial() const { return hotelRoomsWallsMaterial; }
    Material* CeilingMaterial() const { return ceilingMaterial; }
    const std::vector<HotelThemeFloorProduct*>& FloorThemeProducts() const { return floorThemeProducts; }
    const std::vector<HotelThemeWallProduct*>& WallThemeProducts() const { return wallThemeProducts; }
    const std::vector<HotelThemeRoomsWallProduct*>& RoomWallsThemeProducts() const { return roomWallsThemeProducts; }
    const std::vector<HotelThemeCeilingProduct*>& CeilingThemeProducts() const { return ceilingThemeProducts; }

    /// Gives a material a picture, or its surfaces' own look back with none.
    static void SetMaterialTexture(Material& material, const Texture* texture);

private:
    void OnDisable() override;

    Material* hotelFloorMaterial = nullptr;
    std::vector<HotelThemeFloorProduct*> floorThemeProducts;
    Material* hotelMainMaterial = nullptr;
    std::vector<HotelThemeWallProduct*> wallThemeProducts;
    Material* hotelRoomsWallsMaterial = nullptr;
    std::vector<HotelThemeRoomsWallProduct*> roomWallsThemeProducts;
    Material* ceilingMaterial = nullptr;
    std::vector<HotelThemeCeilingProduct*> ceilingThemeProducts;
};

}  // namespace ink
