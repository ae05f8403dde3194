/*
 * Creates the shop's small objects, spawns, saves and restores its cardboxes, and sets the two
 * lights by the time of day. OnStart ties it to the clock, the player's hands and the furniture
 * manager, whose events then drive the lights, the price label colliders and the box saves. All
 * box spawning ends in FillSpawnedBox, and all box saving goes through GetAllCardboxes, which
 * decides what still counts as a box. LoadCardboxes has to run before the environment hooks itself
 * into the saver's writes, because until then the world does not yet hold the saved boxes.
 */
#include "game/shop/Environment.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/physics/Physics.h"
#include "engine/render/Lights.h"
#include "engine/render/Material.h"
#include "engine/scene/Random.h"
#include "game/checkout/Checkout.h"
#include "game/core/GameTimeManager.h"
#include "game/core/SceneUtilities.h"
#include "game/hotel/HotelUpgradeData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/save/SaveRecords.h"
#include "game/shop/CardboxGeneral.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/GeneralProduct.h"
#include "game/shop/ObjectSpawner.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/shop/Store.h"

namespace ink {

INK_REGISTER(Environment);

void Environment::Describe(Fields& fields) {
    // Each key equals its member's name, except that the member store goes by the key "Store".
    fields("CardboxSpawner", CardboxSpawner)("PricePrefab", PricePrefab)("CashPrefab", CashPrefab);
    fields("KeyPrefab", KeyPrefab)("TattooScanObject", TattooScanObject)("CardPrefabs", CardPrefabs);
    fields("GymBandPrefabs", GymBandPrefabs)("PlacingFurnitureMaterial", PlacingFurnitureMaterial);
    fields("PlacingFailFurnitureMaterial", PlacingFailFurnitureMaterial)("InfoPrefab", InfoPrefab);
    fields("MainLight", MainLight)("SecondLight", SecondLight);
    fields("EmoticonHappyClientEffect", EmoticonHappyClientEffect);
    fields("EmoticonNeutralClientEffect", EmoticonNeutralClientEffect);
    fields("EmoticonSadClientEffect", EmoticonSadClientEffect);
    fields("dayLightTemp", dayLightTemp)("nightLightTemp", nightLightTemp)("dayLightIntense", dayLightIntense);
    fields("secondLightIntense", secondLightIntense)("Store", store);
    fields("ClientSpawnPointsContainer", ClientSpawnPointsContainer)("ReceptionSpecialSpace", ReceptionSpecialSpace);
    fields("CardboxProhibitReceptionWall", CardboxProhibitReceptionWall);
}

// Each of the three transforms is optional and skipped when unset. The values are assigned, not
// added, so applying the same upgrade twice gives the same layout.
void Environment::UpdateReceptionSpace(const HotelReceptionUpgradeData& upgrade) {
    if (ClientSpawnPointsContainer) {
        Vec3 position = ClientSpawnPointsContainer->LocalPosition();
        position.z = upgrade.ClientSpawnPointsLocalPositionZ();
        ClientSpawnPointsContainer->SetLocalPosition(position);
    }
    if (ReceptionSpecialSpace) {
        ReceptionSpecialSpace->SetLocalPosition(upgrade.ReceptionSpaceLocalPosition());
        ReceptionSpecialSpace->SetLocalScale(upgrade.ReceptionSpaceLocalScale());
    }
    if (CardboxProhibitReceptionWall)
        CardboxProhibitReceptionWall->SetLocalPosition(upgrade.CardboxProhibitLocalPosition());
}

// A manager that does not exist at this moment is skipped and not tried again here, so the
// managers have to be there before the environment starts.
void Environment::OnStart() {
    if (GameTimeManager* clock = GameTimeManager::Instance) {
        clock->OnDayTimeChanged.Subscribe(this, &Environment::OnDayTimeChanged);
    }
    if (InteractionSystem* hands = InteractionSystem::Instance) {
        hands->OnObjectGrabbed.Subscribe(this, &Environment::OnObjectGrabbed);
        hands->OnGrabbedThrowed.Subscribe(this, &Environment::OnGrabbedThrowed);
    }
    if (FurnitureManager* furniture = FurnitureManager::Instance) {
        // The lambda drops the second argument, so a piece is handled alike whether or not it is
        // reported as new.
        furniture->OnNewFurniturePlaced.Subscribe(
            this, [this](Furniture* piece, bool /*isNew*/) { OnNewFurniturePlaced(piece); });
    }
}

void Environment::OnNewFurniturePlaced(Furniture* furniture) {
    if (store && furniture) {
        // The store takes the piece in before the navmesh is updated, so that the update can take
        // account of it.
        store->AddNewFurnitureIfNeeded(*furniture);
        store->UpdateNavmesh();
    }
    // The box the piece came out of is gone.
    SaveCardboxes(false);
}

// While the hands are full a tap must not land on a price label and open the price editor.
void Environment::OnObjectGrabbed(GrabbedObject* /*grabbed*/) {
    TurnPriceColliders(false);
}

void Environment::OnGrabbedThrowed(GrabbedObject* /*grabbed*/) {
    // Counterpart of OnObjectGrabbed: without it the labels would stay closed to taps after the
    // first grab.
    TurnPriceColliders(true);
}

void Environment::OnDestroy() {}

// The small objects of a payment

namespace {

// Returns a reference, so a missing template cannot be passed on as null and becomes an exception
// that names the object. Callers of the Create methods must be ready for that throw.
SceneObject& Spawn(const Template* prefab, const char* what) {
    if (!prefab) throw std::runtime_error(fmt::format("The environment has no template for the {}", what));
    return Instantiate(*prefab);
}

// Gives null for an empty list, which Spawn turns into its exception. The index relies on Range
// leaving out its upper bound: three templates give 0, 1 or 2.
const Template* RandomEntry(const std::vector<const Template*>& prefabs) {
    if (prefabs.empty()) return nullptr;
    return prefabs[Random::Range(0, static_cast<int>(prefabs.size()))];
}

}  // namespace

SceneObject& Environment::CreateCash() {
    return Spawn(CashPrefab, "cash");
}

SceneObject& Environment::CreateKey() {
    return Spawn(KeyPrefab, "room key");
}

SceneObject& Environment::CreateTattooScanObject() {
    return Spawn(TattooScanObject, "tattoo scan object");
}

SceneObject& Environment::CreatePrice() {
    return Spawn(PricePrefab, "price tag");
}

SceneObject& Environment::CreateCard() {
    return Spawn(RandomEntry(CardPrefabs), "payment card");
}

SceneObject& Environment::CreateGymBand() {
    return Spawn(RandomEntry(GymBandPrefabs), "gym band");
}

Info3dObject& Environment::CreateInfo(Vec3 position) {
    if (!InfoPrefab) throw std::runtime_error("The environment has no template for the floating label");
    SceneObject& info = Instantiate(*InfoPrefab, position, noRotation);
    if (Info3dObject* label = info.GetComponent<Info3dObject>()) return *label;
    // The object is already in the scene by now, so it is removed before the throw; otherwise each
    // failed call would leave a stray one behind.
    Destroy(info);
    throw std::runtime_error("The environment's floating label template has no Info3dObject");
}

// Cardboxes

namespace {

/// Fills a box just spawned from a template; a template without a box leaves nothing behind.
CardboxGeneral* FillSpawnedBox(SceneObject& spawned, GeneralProduct& product, int count) {
    CardboxGeneral* box = spawned.GetComponent<CardboxGeneral>();
    if (!box) {
        Log::Error("The cardbox template for {} has no cardbox", product.ProductId());
        Destroy(spawned);
        return nullptr;
    }
    box->Init(&product, count);
    return box;
}

}  // namespace

// Null means that there is no main spawner or that the template holds no cardbox; both are logged
// here or in FillSpawnedBox, so callers only need to test the result.
CardboxGeneral* Environment::SpawnCardbox(const Template& prefab, GeneralProduct& product, int count) {
    if (!CardboxSpawner) {
        Log::Error("The environment has no cardbox spawner");
        return nullptr;
    }
    return FillSpawnedBox(CardboxSpawner->SpawnObject(prefab), product, count);
}

CardboxGeneral* Environment::SpawnCardbox(const Template& prefab, GeneralProduct& product, int count, Vec3 point) {
    if (!CardboxSpawner) {
        Log::Error("The environment has no cardbox spawner");
        return nullptr;
    }
    return FillSpawnedBox(CardboxSpawner->SpawnObject(prefab, point), product, count);
}

CardboxGeneral* Environment::SpawnSingleCardbox(ProductData& product) {
    if (!product.CardboxPrefab()) {
        Log::Error("Product {} has no cardbox template", product.ProductId());
        return nullptr;
    }
    return SpawnCardbox(*product.CardboxPrefab(), product, product.AmountInBox());
}

// A missing spawner gives null without a log entry, unlike in SpawnCardbox, so a caller that wants
// it reported must do so itself.
CardboxGeneral* Environment::SpawnClosestSpawnerCardbox(const Template& prefab, GeneralProduct& product, int count) {
    ObjectSpawner* spawner = ObjectSpawner::GetPlayerClosestSpawner();
    if (!spawner) return nullptr;
    return FillSpawnedBox(spawner->SpawnObject(prefab), product, count);
}

namespace {

/// A box on its way out of the world: destroyed, thrown into the bin, or taken into the warehouse.
bool IsLeaving(CardboxGeneral& box) {
    return box.object().IsBeingDestroyed() || box.IsTrashed();
}

}  // namespace

std::vector<CardboxGeneral*> Environment::GetAllCardboxes() const {
    std::vector<CardboxGeneral*> boxes;
    CardboxGeneral* carried = nullptr;
    if (InteractionSystem* hands = InteractionSystem::Instance) {
        // Null when the hands are empty or hold something other than a cardbox.
        carried = dynamic_cast<CardboxGeneral*>(hands->GetGrabbedObject());
    }
    if (CardboxSpawner) {
        for (CardboxGeneral* box : CardboxSpawner->GetComponentsInChildren<CardboxGeneral>()) {
            // The carried box may still hang below the spawner. Skipping it here and adding it
            // after the loop keeps it from being listed, and so saved, twice.
            if (box != carried && !IsLeaving(*box)) boxes.push_back(box);
        }
    }
    if (carried && !IsLeaving(*carried)) boxes.push_back(carried);
    return boxes;
}

// Builds the whole list anew and hands it over in one call, so a box that has left the world drops
// out of the save by simply not being listed. An empty list is handed over as well.
void Environment::SaveCardboxes(bool force) {
    DataSaver* saver = DataSaver::Instance;
    if (!saver) return;
    std::vector<CardboxRecord> records;
    for (CardboxGeneral* box : GetAllCardboxes()) {
        GeneralProduct* product = box->GetProductData();
        if (!product) continue;  // a box that was never filled has nothing to bring back
        CardboxRecord record;
        record.ProductType = box->GetProductType();
        record.ProductTypeId = product->ProductId();
        record.ProductsNumber = box->GetProductsNumber();
        record.Position = box->transform().Position();
        record.Rotation = box->transform().EulerAngles();
        records.push_back(record);
    }
    saver->SaveCardboxes(records, force);
}

// Ids are looked up per product type, so the same id can mean a store product or a piece of
// furniture. Null covers an unknown id, a missing manager and a type without a case; LoadCardboxes
// skips the record for each of them.
GeneralProduct* Environment::FindDefinition(ProductType type, int id) const {
    switch (type) {
        case ProductType::StoreProduct:
            return ProductManager::Instance ? ProductManager::Instance->GetProductData(id) : nullptr;
        case ProductType::Furniture:
            return FurnitureManager::Instance ? FurnitureManager::Instance->GetFurnitureDataById(id) : nullptr;
        default:
            Log::Error("Not implemented");
            return nullptr;
    }
}

void Environment::LoadCardboxes() {
    DataSaver* saver = DataSaver::Instance;
    if (!saver) return;
    // Stepping by hand needs the automatic simulation off. It is switched off after the saver
    // check, so the early return cannot leave it off, and every later path through the loop must
    // reach the line that turns it on again.
    Physics::SetAutoSimulation(false);
    for (const CardboxRecord& record : saver->LoadCardboxes()) {
        GeneralProduct* definition = FindDefinition(record.ProductType, record.ProductTypeId);
        if (!definition || !definition->CardboxPrefab()) {
            Log::Error("Not found product data for: product type: {}, id: {}", static_cast<int>(record.ProductType),
                       record.ProductTypeId);
            continue;
        }
        CardboxGeneral* box = SpawnCardbox(*definition->CardboxPrefab(), *definition, record.ProductsNumber);
        if (!box) continue;
        // Both bounds are exclusive: a saved height of 0.4 is kept, while 0, -2 or 1.5 sends the
        // box to the safe area. The spawner can be used without a test here because SpawnCardbox
        // gives no box without one.
        const bool safe = record.Position.y > 0 && record.Position.y < SafeHeightMax;
        box->transform().SetPosition(safe ? record.Position : CardboxSpawner->GetSaveAreaPosition());
        box->transform().SetEulerAngles(record.Rotation);
        // A box that had to be moved falls onto what lies in the safe area before the next one comes.
        if (!safe) Physics::Simulate(SettleStepsPerBox);
    }
    // Lets all boxes, including those put back at their saved places, come to rest before normal
    // simulation resumes.
    Physics::Simulate(SettleStepsAll);
    Physics::SetAutoSimulation(true);
    // From now on every write carries the boxes and shelves as they are; before, it would have written none.
    if (!writesTakeLayout) {
        writesTakeLayout = true;
        saver->OnBeforeWrite.Subscribe(this, [this] { SaveData(false); });
    }
}

void Environment::DestroyAllCardboxesAndSave() {
    if (CardboxSpawner) {
        for (CardboxGeneral* box : CardboxSpawner->GetComponentsInChildren<CardboxGeneral>(Inactive::Include)) {
            Destroy(box->object());
        }
    }
    // The boxes just destroyed are left out by IsLeaving even if their objects still exist at this
    // point, so the save can follow at once.
    SaveCardboxes(true);
}

void Environment::SaveData(bool force) {
    if (store) store->SaveData(false);
    SaveCardboxes(force);
}

// Full shelf parts are checked first and settle the answer alone; the checkouts matter only when
// there are none. Without a store the answer is false.
bool Environment::AreMoreProductsToCheckout() const {
    const size_t full = store ? store->GetFullCupboardParts().size() : 0;
    Log::Info("full shelves {}", full);
    if (full > 0) return true;
    if (!store) return false;
    for (const Ref<Checkout>& checkout : store->GetCheckouts()) {
        if (checkout && checkout->GetQueueLength() > 0) return true;
    }
    return false;
}

// Open state

bool Environment::IsSupermarketOpen() const {
    return store && store->IsOpen();
}

void Environment::SetSupermarketOpen(bool flag) {
    if (store) store->SetOpen(flag);
}

// The day's light

void Environment::OnDayTimeChanged(float factor) {
    // A factor that is no number (a day of no length) is taken as the night.
    if (std::isnan(factor)) factor = 1;
    // Compares with the factor last applied, not the one last received, so small steps add up:
    // after 0.50, a call with 0.505 is skipped but one with 0.52 gets through.
    if (std::abs(factor - floatLastTime) <= 0.01f) return;
    floatLastTime = factor;
    // Full light until the middle of the day, then a steady fall to the night's at its end.
    const float t = std::clamp((factor - 0.5f) * 2, 0.0f, 1.0f);
    if (MainLight) {
        MainLight->colorTemperature = dayLightTemp + t * (nightLightTemp - dayLightTemp);
        MainLight->intensity = dayLightIntense * (1 - t);
    }
    if (SecondLight) SecondLight->intensity = secondLightIntense * (1 - t);
}

}  // namespace ink
