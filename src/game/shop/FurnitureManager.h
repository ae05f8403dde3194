#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "game/core/Singleton.h"

namespace ink {

class CardboxGeneral;
class Furniture;
class FurnitureData;
enum class StorageType;

/// Owns the furniture and decoration definitions and every move of a piece between box, placing and placed: it links
/// furniture to product licences at start-up, restores the saved layout, makes a new piece for placing when a
/// furniture box is opened, ends the placing, packs a piece back into a box and sells a furniture box.
///
/// At most one piece is being placed at a time. The box it came from is remembered until the piece is set in place
/// (then the box goes), packed (the box comes back into the hands) or the player throws what they carry.
class FurnitureManager final : public Singleton<FurnitureManager> {
public:
    void Describe(Fields& fields) override;

    /// The share of a furniture box's price that selling it pays back, as shown in the sell dialog.
    static constexpr int SellFurnitureCardboxPricePercent = 75;

    /// Links each furniture definition to the first product licence that sells something it can hold.
    void Init();
    /// Restores the saved cupboards, then decorations, then other furniture.
    void SpawnInitialFurniture();
    void SpawnFurnitureObjects() { SpawnInitialFurniture(); }

    /// The furniture definition with that id, else the decoration, else null.
    FurnitureData* GetFurnitureDataById(int id) const;
    /// The first furniture definition that holds that kind of storage, or null.
    FurnitureData* GetFurnitureByType(StorageType storageType) const;

    /// Makes a new piece of the definition out of a box at `position`; it jumps in front of the player and is picked
    /// up for placing 0.4 s later.
    SceneObject* SpawnFurnitureForPlacement(FurnitureData& definition, Vec3 position, SceneObject& box);
    void SetFurnitureMoving(Furniture& piece, bool isNew);
    void EndDragging(Furniture& piece);
    /// Puts the piece being placed back into a box, which comes into the player's hands.
    void PackDraggedFurniture(Furniture& piece);
    /// Forgets the remembered box; the player has thrown what they carried.
    void ResetCardbox();
    /// Sells the carried furniture box for three quarters of its price. False when there is no box.
    bool SellCurrentGrabbedFurnitureCardbox(CardboxGeneral* box);

    /// True from the moment a box starts turning into its piece until the piece is picked up for placing. Meanwhile
    /// the box may not be sold or opened again, and nothing else may be grabbed.
    bool IsUnpacking() const { return unpacking; }
    Furniture* GetSpawnedFurniture() const { return SpawnedFurniture.get(); }
    SceneObject* CurrentCardbox() const { return currentCardbox.get(); }

    const std::vector<FurnitureData*>& GetAllFurnitureData() const { return AllFurnitureData; }
    const std::vector<FurnitureData*>& GetAllDecorationData() const { return AllDecorationData; }

    /// Raised with the piece and whether it came out of a box, when it was set in place.
    Event<Furniture*, bool> OnNewFurniturePlaced;

    /// Metres in front of the player where a new piece lands.
    float forwardDifference = 1.2f;

private:
    void OnInstanceCreated() override;
    /// Makes a saved piece at its pose and gives it its definition and number.
    Furniture* SpawnSaved(FurnitureData& definition, Vec3 position, Vec3 euler, int furnitureId);

    float SellFurnitureCardboxPriceMultiplier = 0;
    std::vector<FurnitureData*> AllFurnitureData;
    std::vector<FurnitureData*> AllDecorationData;
    Ref<SceneObject> currentCardbox;
    Ref<Furniture> SpawnedFurniture;
    bool hasNewFurniture = false;
    bool unpacking = false;
    Ref<Transform> initialVehicleSpotPoint;
};

}  // namespace ink
