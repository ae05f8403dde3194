#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace ink {

class Checkout;
class CheckoutClient;
class Cupboard;
class DecorationFurniture;
class Furniture;
class NavSurface;
class OpenShop;
class ProductData;
class SectionData;
class ShelvesList;
class TattooingChairFurniture;

/// The shop building. It keeps the placed cupboards, checkouts, decorations and other furniture under their four
/// parents, whether the shop is open for customers, the bought sections with the wall that moves out for each, the
/// walkable surface and the income bonus that the decorations bring.
class Store final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The income bonus of the decorations lies within these limits, in percentage points.
    static constexpr int MinDecorationsBonus = 0;
    static constexpr int MaxDecorationsBonus = 20;

    /// Puts a piece under the parent of its kind and into its list, unless it is there already.
    void AddNewFurnitureIfNeeded(Furniture& furniture);
    void RemoveFurniture(Furniture& furniture);

    /// The shelf groups of every cupboard that holds products, cupboards in list order.
    std::vector<ShelvesList*> GetFullCupboardParts() const;
    /// Every product on the cupboards once, in the order first seen.
    std::vector<ProductData*> GetAvailableProducts() const;
    /// The checkout with the shortest queue, the first of equally short ones; null when its queue is full.
    Checkout* GetBestCheckout(Vec3 position) const;
    const std::vector<Ref<Checkout>>& GetCheckouts() const { return checkouts; }
    const std::vector<Ref<Cupboard>>& GetCupboards() const { return cupboards; }
    std::vector<Furniture*> GetDecorations() const;
    const std::vector<Ref<Furniture>>& GetOtherFurniture() const { return otherFurniture; }
    /// The tattoo chairs among the other furniture, carried ones too.
    std::vector<TattooingChairFurniture*> GetTattooingChairFurniture() const;

    int GetDecorationsIncomeBonus() const { return DecorationsIncomeBonus; }
    /// 1 plus the decorations' bonus: the factor on each scanned product's price.
    float GetDecorationsIncomeBonusMultiplier() const { return 1 + DecorationsIncomeBonus / 100.0f; }
    /// Sums the placed decorations' bonuses, within the limits above.
    void CalculateDecorationsIncomeBonus();

    void SetOpen(bool flag);
    bool IsOpen() const { return opened; }
    /// Closes the shop and turns the sign to its closed plate.
    void Close();

    /// Moves the wall out by the number of bought sections and switches on their objects. Animated, a copy of the
    /// old wall sinks into the floor, and the walkable surface is rebuilt when it has gone.
    void UpdateSize(bool immediate, bool updateNavMesh);
    /// A section has been paid for: one more enlargement, saved, and the shop grows.
    void OnHotelUpgradeBought();
    /// Rebuilds the walkable surface after the hotel's reception has moved.
    void OnHotelReceptionUpgradeBought();
    /// Rebuilds the walkable surface at once.
    void UpdateNavmesh();
    /// Every cupboard saves its shelves; forced, the save is written at once.
    void SaveData(bool force);

    /// Takes the customer out of every checkout's queue.
    void RemoveFromCheckout(CheckoutClient& customer);
    /// Fills the first shelf group of the first cupboard with one box of the product.
    void SpawnTestProducts(ProductData& product);

    const std::vector<const SectionData*>& GetAllSections() const { return AllSections; }
    OpenShop* GetOpenBadge() const { return OpenBadge.get(); }
    Transform* GetDoorPoint() const { return DoorPoint.get(); }
    Transform* GetMovableWall() const { return MovableWall.get(); }
    bool IsLoaded() const { return loaded; }

    /// Raised after a section was bought.
    Event<> OnNewSectionBought;

    Ref<Transform> CupboardsParent;
    Ref<Transform> CheckoutsParent;
    Ref<Transform> DecorationsParent;
    Ref<Transform> OtherParent;

private:
    void OnCreate() override;
    void OnDestroy() override;
    /// Applies the saved open state and the decorations' bonus once the save has loaded.
    void OnDataLoaded();
    /// Collects the four lists from the children of the four parents.
    void CollectFurniture();
    void ApplySections(int sections);

    std::vector<Ref<Cupboard>> cupboards;
    std::vector<Ref<Checkout>> checkouts;
    std::vector<Ref<DecorationFurniture>> decorationsFurniture;
    std::vector<Ref<Furniture>> otherFurniture;
    Ref<NavSurface> NavMesh;
    bool opened = false;
    std::vector<const SectionData*> AllSections;
    Ref<Transform> MovableWall;
    Ref<Transform> BaseWallPos;
    Ref<Transform> NextMovePos;
    Ref<OpenShop> OpenBadge;
    Ref<Transform> DoorPoint;
    std::vector<Ref<SceneObject>> storeUpgrades;
    Ref<SceneObject> houseToInactive;
    int levelToInactiveHouse = 0;
    int DecorationsIncomeBonus = 0;
    bool loaded = false;
    float wallSinkDelay = 2;       // seconds before the old wall starts to sink
    float wallSinkDepth = 3.5f;    // metres
    float wallSinkTime = 0.7f;     // seconds
    float wallRemoveDelay = 2.8f;  // seconds after the purchase, when the surface is rebuilt
};

}  // namespace ink
