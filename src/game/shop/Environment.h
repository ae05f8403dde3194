#pragma once

#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Singleton.h"
#include "game/save/ProductType.h"

namespace ink {

class CardboxGeneral;
class Furniture;
class GeneralProduct;
class GrabbedObject;
class HotelReceptionUpgradeData;
class Info3dObject;
class Light;
class Material;
class ObjectSpawner;
class PriceLabel;
class ProductData;
class Store;
class Template;
class Transform;

/// The shop floor's scene-wide services: the store, the small objects of a payment (cash, card, room key, scan
/// object, floating label, price tag), the shelf price labels by product, the loose cardboxes with their saving and
/// restoring, and the day's two lights, which dim from the middle of the day to the night. Where the sun stands in the
/// sky is the day cycle's; the shop's lamps grow stronger by themselves as the sun fades.
class Environment final : public Singleton<Environment> {
public:
    void Describe(Fields& fields) override;

    /// Restored boxes above the floor and below this height keep their saved place.
    static constexpr float SafeHeightMax = 1.5f;
    /// Physics steps that settle each box moved to the safe area, and all boxes together at the end.
    static constexpr int SettleStepsPerBox = 30;
    static constexpr int SettleStepsAll = 50;

    SceneObject& CreateCash();
    SceneObject& CreateKey();
    SceneObject& CreateTattooScanObject();
    SceneObject& CreatePrice();
    /// One of the payment cards, chosen at random.
    SceneObject& CreateCard();
    SceneObject& CreateGymBand();
    Info3dObject& CreateInfo(Vec3 position);

    void AddPriceLabel(const ProductData& product, PriceLabel& label);
    void RemovePriceLabel(const ProductData& product, PriceLabel& label);
    /// Shows the price on every label of the product.
    void UpdatePrices(const ProductData& product, float price);
    /// Lets the price labels be tapped, or not.
    void TurnPriceColliders(bool on);
    const std::vector<Ref<PriceLabel>>* GetPriceLabels(const ProductData& product) const;

    /// Spawns a box of `count` items in a random sphere of the main spawner.
    CardboxGeneral* SpawnCardbox(const Template& prefab, GeneralProduct& product, int count);
    CardboxGeneral* SpawnCardbox(const Template& prefab, GeneralProduct& product, int count, Vec3 point);
    /// A box of the product's own size, as an order delivers it.
    CardboxGeneral* SpawnSingleCardbox(ProductData& product);
    /// Spawns in the spawner nearest the player; null when there is none.
    CardboxGeneral* SpawnClosestSpawnerCardbox(const Template& prefab, GeneralProduct& product, int count);
    /// Every live box below the main spawner, then the carried one.
    std::vector<CardboxGeneral*> GetAllCardboxes() const;
    void SaveCardboxes(bool force);
    /// Spawns the saved boxes and settles them by stepping the physics by hand.
    void LoadCardboxes();
    void DestroyAllCardboxesAndSave();

    /// The layout and the boxes, as the timed save and the save on leaving write them.
    void SaveData(bool force);
    /// True while products wait on the shelves or customers at a checkout.
    bool AreMoreProductsToCheckout() const;
    bool IsSupermarketOpen() const;
    void SetSupermarketOpen(bool flag);

    /// Moves the customers' spawn points (along z only), the reception space and the cardbox barrier at the
    /// reception to the layout of a hotel reception upgrade, local to their parents.
    void UpdateReceptionSpace(const HotelReceptionUpgradeData& upgrade);

    /// The day's share that has passed: the main light warms and both lights dim from its middle to its end.
    void OnDayTimeChanged(float factor);

    Store* GetStore() const { return store.get(); }
    ObjectSpawner* GetCardboxSpawner() const { return CardboxSpawner.get(); }
    const Material* GetPlacingFurnitureMaterial() const { return PlacingFurnitureMaterial; }
    const Material* GetPlacingFailFurnitureMaterial() const { return PlacingFailFurnitureMaterial; }
    const Template* GetEmoticonHappyClientEffect() const { return EmoticonHappyClientEffect; }
    const Template* GetEmoticonNeutralClientEffect() const { return EmoticonNeutralClientEffect; }
    const Template* GetEmoticonSadClientEffect() const { return EmoticonSadClientEffect; }

private:
    void OnStart() override;
    void OnDestroy() override;
    /// The definition that a saved box holds, or null.
    GeneralProduct* FindDefinition(ProductType type, int id) const;
    void OnNewFurniturePlaced(Furniture* furniture);
    void OnObjectGrabbed(GrabbedObject* grabbed);
    void OnGrabbedThrowed(GrabbedObject* grabbed);

    Ref<ObjectSpawner> CardboxSpawner;
    const Template* PricePrefab = nullptr;
    const Template* CashPrefab = nullptr;
    const Template* KeyPrefab = nullptr;
    const Template* TattooScanObject = nullptr;
    std::vector<const Template*> CardPrefabs;
    std::vector<const Template*> GymBandPrefabs;
    const Material* PlacingFurnitureMaterial = nullptr;
    const Material* PlacingFailFurnitureMaterial = nullptr;
    const Template* InfoPrefab = nullptr;
    Ref<Light> MainLight;
    Ref<Light> SecondLight;
    const Template* EmoticonHappyClientEffect = nullptr;
    const Template* EmoticonNeutralClientEffect = nullptr;
    const Template* EmoticonSadClientEffect = nullptr;
    float dayLightTemp = 5000;    // kelvin
    float nightLightTemp = 3000;  // kelvin
    float dayLightIntense = 3;
    float secondLightIntense = 2;
    std::map<const ProductData*, std::vector<Ref<PriceLabel>>> priceLabels;
    Ref<Store> store;
    /// Moved by the hotel's reception upgrades.
    Ref<Transform> ClientSpawnPointsContainer;
    Ref<Transform> ReceptionSpecialSpace;
    Ref<Transform> CardboxProhibitReceptionWall;
    float floatLastTime = 0;  // the day factor last applied to the lights
    bool writesTakeLayout = false;
};

}  // namespace ink
