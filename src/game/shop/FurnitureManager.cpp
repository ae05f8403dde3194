/*
 * Restores saved furniture at start and manages the one piece being unpacked or moved.
 * SpawnFurnitureForPlacement remembers the box, lets the piece fly out and then calls
 * Furniture::StartMoving, which comes back through SetFurnitureMoving to attach the follower. The
 * carry ends either in EndDragging, which destroys the box and announces the piece, or in
 * PackDraggedFurniture, which boxes it again and drops its record. These steps share
 * currentCardbox, SpawnedFurniture and hasNewFurniture, while `unpacking` marks the flight.
 */
#include "game/shop/FurnitureManager.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/hotel/HotelRoom.h"
#include "game/interaction/InteractionSystem.h"
#include "game/player/PlayerObject.h"
#include "game/save/DataSaver.h"
#include "game/shop/CardboxFurniture.h"
#include "game/shop/CardboxGeneral.h"
#include "game/shop/Cupboard.h"
#include "game/shop/DecorationFurniture.h"
#include "game/shop/Environment.h"
#include "game/shop/FixedReferencedPosition.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/LicenseData.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/shop/Store.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(FurnitureManager);

namespace {

constexpr float jumpTime = 0.4f;  // seconds the new piece flies out of its box
constexpr float jumpPower = 0.6f;
// Dividing by a float keeps the fraction: 50 percent would become 0.5, not 0.
constexpr float sellShare = FurnitureManager::SellFurnitureCardboxPricePercent / 100.0f;

Store* TheStore() {
    Environment* environment = Environment::Instance;
    return environment ? environment->GetStore() : nullptr;
}

PlayerObject* Player() {
    PlayerManager* manager = PlayerManager::Instance;
    return manager ? manager->PlayerObject().get() : nullptr;
}

/// The first definition with that id in the list, or null.
FurnitureData* FindById(const std::vector<FurnitureData*>& definitions, int id) {
    for (FurnitureData* data : definitions) {
        if (data && data->ProductId() == id) return data;
    }
    return nullptr;
}

}  // namespace

void FurnitureManager::OnInstanceCreated() {
    // Decorations follow their own records' renumbering; cupboards are followed here.
    if (DataSaver* saver = DataSaver::Instance) {
        // Keeps live cupboards in step with the renumbered records: after number 3 is removed, 5
        // becomes 4 and 2 stays. A cupboard still at -1 is not touched by the removal of a valid
        // number. The subscription is made only here, so DataSaver has to exist by this time.
        saver->OnShelfRemoved.Subscribe(this, [](int removed) {
            Store* store = TheStore();
            if (!store) return;
            for (const Ref<Cupboard>& cupboard : store->GetCupboards()) {
                if (cupboard && cupboard->furnitureId > removed) --cupboard->furnitureId;
            }
        });
    }
}

void FurnitureManager::Describe(Fields& fields) {
    fields("SellFurnitureCardboxPriceMultiplier", SellFurnitureCardboxPriceMultiplier);
    fields("AllFurnitureData", AllFurnitureData)("AllDecorationData", AllDecorationData);
    fields("forwardDifference", forwardDifference)("initialVehicleSpotPoint", initialVehicleSpotPoint);
}

// Links each furniture definition to the first licence holding a product of the same storage type.
// If none does, the first licence of all is used, so with a non-empty list every definition gets a
// link. Decorations are not linked.
void FurnitureManager::Init() {
    ProductManager* products = ProductManager::Instance;
    if (!products) return;
    const auto& licences = products->LicensedProducts();
    if (licences.empty()) return;
    for (FurnitureData* furniture : AllFurnitureData) {
        if (!furniture) continue;
        ProductLicenseData* linked = licences.front();
        for (ProductLicenseData* licence : licences) {
            const auto& items = licence->LicensedProducts();
            const bool holdsOne = std::any_of(items.begin(), items.end(), [furniture](const GeneralProduct* item) {
                const auto* product = dynamic_cast<const ProductData*>(item);
                return product && product->StorageType() == furniture->StorageType();
            });
            if (holdsOne) {
                linked = licence;
                break;
            }
        }
        furniture->ProductLicense(linked);
    }
}

// Furniture is searched before decorations, which matters only if an id appears in both lists.
FurnitureData* FurnitureManager::GetFurnitureDataById(int id) const {
    if (FurnitureData* furniture = FindById(AllFurnitureData, id)) return furniture;
    return FindById(AllDecorationData, id);
}

// Several definitions may share a storage type; the earliest in the list wins.
FurnitureData* FurnitureManager::GetFurnitureByType(StorageType storageType) const {
    for (FurnitureData* data : AllFurnitureData) {
        if (data && data->StorageType() == storageType) return data;
    }
    return nullptr;
}

// Returns null after logging when the template or its furniture component is absent. In the second
// case the object already exists and is destroyed, so nothing unusable stays in the scene.
Furniture* FurnitureManager::SpawnSaved(FurnitureData& definition, Vec3 position, Vec3 euler, int furnitureId) {
    const Template* prefab = definition.ProductPrefab();
    if (!prefab) {
        Log::Error("Furniture {} has no template", definition.ProductId());
        return nullptr;
    }
    SceneObject& spawned = Instantiate(*prefab, position, FromEuler(euler));
    Furniture* piece = spawned.GetComponent<Furniture>();
    if (!piece) {
        Log::Error("Furniture {}'s template has no furniture component", definition.ProductId());
        Destroy(spawned);
        return nullptr;
    }
    piece->SetFurnitureData(&definition);
    piece->furnitureId = furnitureId;
    return piece;
}

// Generic over the record type: any record with a position, rotation and index will do. A record
// that matches no definition, or whose piece cannot be made, is passed over and the rest still
// load.
void FurnitureManager::SpawnInitialFurniture() {
    DataSaver* saver = DataSaver::Instance;
    if (!saver) return;
    Store* store = TheStore();
    // Every kind of record stands its piece where it was saved; a cupboard fills its shelves before the store and
    // the piece itself hear of it.
    const auto restore = [&](FurnitureData* definition, const auto& record, const auto& fill) {
        if (!definition) return;
        Furniture* piece =
            SpawnSaved(*definition, record.FurniturePosition, record.FurnitureRotation, record.FurnitureIndex);
        if (!piece) return;
        fill(*piece);
        if (store) store->AddNewFurnitureIfNeeded(*piece);
        piece->OnInitialSpawned();
    };
    const auto nothingToFill = [](Furniture&) {};
    for (const ShelfRecord& record : saver->LoadShelves()) {
        // Each saved line goes back to its own shelf through shelfIndex. A piece that turns out
        // not to be a cupboard is still restored, without products.
        restore(GetFurnitureDataById(record.FurnitureTypeId), record, [&record](Furniture& piece) {
            auto* cupboard = dynamic_cast<Cupboard*>(&piece);
            if (!cupboard) return;
            Log::Info("Loaded productS: {}", record.Products.size());
            for (const ShelfProduct& line : record.Products) {
                cupboard->AddProducts(line.productDataId, line.productCount, line.shelfIndex);
            }
        });
    }
    for (const DecorationRecord& record : saver->DecorationsToLoad()) {
        // Decorations are looked up first here, the reverse of GetFurnitureDataById, with the
        // furniture list as fallback.
        FurnitureData* definition = FindById(AllDecorationData, record.FurnitureTypeId);
        if (!definition) definition = FindById(AllFurnitureData, record.FurnitureTypeId);
        restore(definition, record, nothingToFill);
    }
    for (const FurnitureRecord& record : saver->OtherFurnitureToLoad()) {
        restore(GetFurnitureDataById(record.FurnitureTypeId), record, nothingToFill);
    }
}

// Brings the piece out at the box and sends it to the floor in front of the player. Each failure
// returns null and clears currentCardbox, so that a later EndDragging does not destroy a box whose
// piece never appeared.
SceneObject* FurnitureManager::SpawnFurnitureForPlacement(FurnitureData& definition, Vec3 position, SceneObject& box) {
    currentCardbox = &box;
    PlayerObject* player = Player();
    const Transform* playerTransform = player ? &player->transform() : nullptr;
    // The piece faces the quarter turn nearest the player's yaw: 130 / 90 is 1.44, which gives 90,
    // and 200 / 90 is 2.22, which gives 180.
    const float yaw = playerTransform ? playerTransform->EulerAngles().y : 0;
    // The yaw read back from the rotation carries float noise: 45 degrees may read 45.00001, which must still round
    // to 0 as half a step, halves to even.
    const float snappedYaw = std::nearbyint(RoundTo(yaw, 3) / 90.0f) * 90.0f;
    const Vec3 forward = playerTransform ? playerTransform->Forward() : worldForward;
    const Template* prefab = definition.ProductPrefab();
    Log::Info("SpawnFurnitureForPlacement furniture: {}, furniture.ProductPrefab: {}", definition.GetName(),
              definition.ProductPrefabName());
    if (!prefab) {
        currentCardbox = nullptr;
        return nullptr;
    }
    SceneObject& spawned =
        Instantiate(*prefab, position + forward * 0.1f, FromEuler(Vec3{0, snappedYaw, 0}), &transform());
    Furniture* piece = spawned.GetComponent<Furniture>();
    if (!piece) {
        Log::Error("Furniture {}'s template has no furniture component", definition.ProductId());
        Destroy(spawned);
        currentCardbox = nullptr;
        return nullptr;
    }
    piece->SetFurnitureData(&definition);
    piece->OnSpawnedForPlacement();
    // The template's own scale must be read before it is set to zero below, as it is the size the
    // piece grows back to.
    const Vec3 scale = spawned.transform().LocalScale();
    const Vec3 base = playerTransform ? playerTransform->Position() : position;
    // The landing height is fixed at 0. With the player at x = 1, facing along x, and a
    // forwardDifference of 2, the piece lands at x = 3.
    const Vec3 landing{base.x + forward.x * forwardDifference, 0, base.z + forward.z * forwardDifference};
    TweenJump(spawned.transform(), landing, jumpPower, 1, jumpTime);
    spawned.transform().SetLocalScale(Vec3{0});
    TweenScale(spawned.transform(), scale, jumpTime);
    // The piece cannot be tapped in flight, and `unpacking` makes
    // SellCurrentGrabbedFurnitureCardbox refuse the box meanwhile.
    piece->BlockCanInteract();
    unpacking = true;
    Ref<Furniture> handle = piece;
    // Carrying waits for the length of the jump, since the follower it attaches would set the
    // position at the same time as the tween. The handle is tested because the piece may be gone
    // by then; `unpacking` is cleared either way.
    After(jumpTime, [this, handle] {
        unpacking = false;
        if (handle) handle->StartMoving(true);
    });
    return &spawned;
}

// Called from Furniture::StartMoving. isNew is kept until EndDragging passes it to the listeners.
// A follower already on the piece is reused, and ShowForPlacing comes last, once the piece is set
// to follow the player.
void FurnitureManager::SetFurnitureMoving(Furniture& piece, bool isNew) {
    hasNewFurniture = isNew;
    Log::Info("Start dragging furniture: {}", piece.object().Name());
    SpawnedFurniture = &piece;
    PlayerObject* player = Player();
    auto* follower = piece.GetComponent<FixedReferencedPosition>();
    if (!follower) follower = &piece.object().AddComponent<FixedReferencedPosition>();
    if (player) follower->Initialize(player->transform(), piece);
    piece.ShowForPlacing();
}

void FurnitureManager::EndDragging(Furniture& piece) {
    if (SpawnedFurniture) {
        if (auto* follower = SpawnedFurniture->GetComponent<FixedReferencedPosition>()) {
            // Off at once, so that it does not move the piece again in this frame after its pose was saved.
            follower->SetEnabled(false);
            Destroy(*follower);
        }
    }
    // The drag state and the box are cleared before the event, so a listener finds no drag in
    // progress and may begin another. Without a remembered box there is nothing to destroy.
    SpawnedFurniture = nullptr;
    if (currentCardbox) Destroy(*currentCardbox);
    currentCardbox = nullptr;
    OnNewFurniturePlaced.Raise(&piece, hasNewFurniture);
}

// A piece fresh from its box goes back into that one. A piece that already stood in the shop
// usually has none, so a box holding one item is spawned from its definition.
void FurnitureManager::PackDraggedFurniture(Furniture& piece) {
    FurnitureData* definition = piece.FurnitureData();
    CardboxGeneral* box = currentCardbox ? currentCardbox->GetComponent<CardboxGeneral>() : nullptr;
    if (!box && definition) {
        if (Environment* environment = Environment::Instance) {
            if (const Template* prefab = definition->CardboxPrefab()) {
                box = environment->SpawnCardbox(*prefab, *definition, 1);
            }
        }
        if (box) currentCardbox = &box->object();
    }
    // Giving up here, before the store, the save or the piece is touched, leaves the piece in the
    // player's hands when no box can be had.
    if (!box) {
        Log::Error("No box to pack furniture {} into", definition ? definition->ProductId() : -1);
        return;
    }
    if (auto* furnitureBox = dynamic_cast<CardboxFurniture*>(box)) furnitureBox->Repack();
    box->RestoreScale();
    box->Close();
    box->Grab(false);
    if (Store* store = TheStore()) store->RemoveFurniture(piece);
    // A packed decoration no longer stands in any hotel room.
    if (auto* decoration = dynamic_cast<DecorationFurniture*>(&piece))
        HotelRoom::ForgetFurnitureEverywhere(*decoration);
    // A number below 0 means that the piece was not saved yet, so there is no record to remove.
    if (DataSaver* saver = DataSaver::Instance) {
        if (dynamic_cast<DecorationFurniture*>(&piece)) {
            if (piece.furnitureId >= 0) saver->RemoveDecoration(piece.furnitureId);
        } else if (dynamic_cast<Cupboard*>(&piece)) {
            // A packed cupboard must not come back at the next start: its record leaves the save.
            if (piece.furnitureId >= 0) saver->RemoveShelf(piece.furnitureId);
        }
    }
    if (SpawnedFurniture == &piece) SpawnedFurniture = nullptr;
    Destroy(piece.object());
}

// Forgets the box without destroying it, unlike EndDragging.
void FurnitureManager::ResetCardbox() {
    currentCardbox = nullptr;
}

// Refuses a missing box, and any box during the flight, when the piece is already out of it. A box
// without a product is still removed and gives true, but earns nothing.
bool FurnitureManager::SellCurrentGrabbedFurnitureCardbox(CardboxGeneral* box) {
    if (!box || unpacking) return false;
    // Read before the box is destroyed, because the payment below needs it.
    GeneralProduct* product = box->GetProductData();
    Destroy(box->object());
    currentCardbox = nullptr;
    if (InteractionSystem* system = InteractionSystem::Instance) system->ResetGrabbed();
    if (product) {
        if (GameManager* game = GameManager::Instance) {
            // Paid in whole dollars: at a share of 30 percent, a price of 19 gives 5.7 and pays 6.
            game->IncreaseDollars(static_cast<float>(RoundToInt(product->UnitPrice() * sellShare)));
        }
    }
    if (GameManager* game = GameManager::Instance; game && game->mainUIManager) {
        game->mainUIManager->ShowAvailableActions(nullptr);
    }
    return true;
}

}  // namespace ink
