#include "game/shop/Environment.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/render/Lights.h"
#include "engine/render/Material.h"
#include "engine/scene/Random.h"
#include "game/core/GameTimeManager.h"
#include "game/core/SceneUtilities.h"
#include "game/shop/ObjectSpawner.h"
#include "game/shop/Store.h"

namespace ink {

INK_REGISTER(Environment);

void Environment::Describe(Fields& fields) {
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
}

void Environment::OnStart() {
    if (GameTimeManager* clock = GameTimeManager::Instance) {
        clock->OnDayTimeChanged.Subscribe(this, &Environment::OnDayTimeChanged);
    }
}

void Environment::OnDestroy() {}

// The small objects of a payment

namespace {

SceneObject& Spawn(const Template* prefab, const char* what) {
    if (!prefab) throw std::runtime_error(fmt::format("The environment has no template for the {}", what));
    return Instantiate(*prefab);
}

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
    Destroy(info);
    throw std::runtime_error("The environment's floating label template has no Info3dObject");
}

// Open state

bool Environment::IsSupermarketOpen() const {
    return store && store->IsOpen();
}

void Environment::SetSupermarketOpen(bool flag) {
    if (store) store->SetOpen(flag);
}

// Lamps

void Environment::OnDayTimeChanged(float factor) {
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
