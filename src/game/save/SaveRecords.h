#pragma once

// What the save holds beside plain values. The names of the types and fields are part of the file format.
// Positions are in world space and rotations are Euler degrees.

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/storage/DateTime.h"
#include "game/core/GameTimeSpan.h"
#include "game/save/ProductType.h"

namespace ink {

class StoredValue;

struct CardboxRecord {
    ink::ProductType ProductType = ink::ProductType::StoreProduct;
    int ProductTypeId = 0;
    int ProductsNumber = 0;
    Vec3 Position{0};
    Vec3 Rotation{0};

    static constexpr auto typeName = "CardboxRecord";
    void Store(StoredValue& stored);
};

struct FurnitureRecord {
    int FurnitureIndex = 0;  // the record's number in its table
    int FurnitureTypeId = 0;
    Vec3 FurniturePosition{0};
    Vec3 FurnitureRotation{0};

    static constexpr auto typeName = "FurnitureRecord";
    void Store(StoredValue& stored);
};

struct DecorationRecord : FurnitureRecord {
    static constexpr auto typeName = "DecorationRecord";
};

/// The goods on one level of a cupboard.
struct ShelfProduct {
    int productDataId = 0;
    int productCount = 0;
    int shelfIndex = 0;

    void Store(StoredValue& stored);
};

struct ShelfRecord : FurnitureRecord {
    std::vector<ShelfProduct> Products;

    static constexpr auto typeName = "ShelfRecord";
    void Store(StoredValue& stored);
};

/// The stored part of an order line; CartEntry adds the link to the definition.
struct OrderRecord {
    ProductType productType = ProductType::StoreProduct;
    int productId = 0;
    float remainingOrderTime = 0;  // seconds
    int amount = 0;                // boxes

    static constexpr auto typeName = "CartEntry";
    void Store(StoredValue& stored);
};

/// Warehouse stock of one product or one kind of furniture.
struct WarehouseProductRecord {
    int ProductId = 0;
    int ProductCount = 0;

    static constexpr auto typeName = "WarehouseProductRecord";
    void Store(StoredValue& stored);
};

struct ActiveStoreServiceRecord {
    std::string ServiceID;
    GameTimeSpan Start;
    GameTimeSpan End;

    static constexpr auto typeName = "ActiveStoreServiceRecord";
    void Store(StoredValue& stored);
};

struct QuestRecord {
    std::string ActiveQuestId;
    float QuestProgress = 0;
    std::string LastCompletedQuestId;

    static constexpr auto typeName = "QuestRecord";
    void Store(StoredValue& stored);
};

struct IncomeBonusRecord {
    DateTime BonusEndDate;  // local time
    float BonusPercentage = 0;

    static constexpr auto typeName = "IncomeBonusRecord";
    void Store(StoredValue& stored);
};

struct SettingsRecord {
    bool MusicOff = false;
    bool SfxOff = false;
    bool DoubleJoystick = false;
    bool LowerResolution = false;
    float RotationSensitivity = 1;

    static constexpr auto typeName = "SettingsRecord";
    void Store(StoredValue& stored);
};

struct SaveInfoRecord {
    DateTime SaveTime;  // UTC, so that devices in different zones agree on which save is later
    std::string UserId;

    static constexpr auto typeName = "SaveInfoRecord";
    void Store(StoredValue& stored);
};

/// The format can hold it, but the game does not store the hotel.
struct HotelRoomRecord {
    int RoomId = 0;
    int Floor = 0;
    int GuestTypeIndex = -1;
    GameTimeSpan EndRentTimeSpan;
    std::vector<int> GarbageSpots;
    std::vector<int> DirtyFurnitureIds;
    float RentPriceMultiplier = 1;
    int Level = 0;

    static constexpr auto typeName = "HotelRoomRecord";
    void Store(StoredValue& stored);
};

/// The format can hold it, but the game has no cards.
struct MonsterCardRecord {
    int MonsterId = 0;
    int Count = 0;

    static constexpr auto typeName = "MonsterCardRecord";
    void Store(StoredValue& stored);
    std::string ToString() const;
};

}  // namespace ink
