#pragma once

#include <string>

#include "engine/content/Content.h"
#include "game/shop/IBuyable.h"

namespace ink {

/// One step of the hotel ladder. Its id is its place in the ladder; entry 0 is the starting state and never bought,
/// and buying entry n opens rooms 2n and 2n + 1.
class HotelUpgradeData final : public Asset, public IBuyable {
public:
    void Describe(Fields& fields) override;

    float GetPrice() const override { return static_cast<float>(DollarsPrice()); }
    /// "Hotel upgrade 2" for id 1, in the player's language.
    std::string GetName() const override;

    int Id() const { return id; }
    int RequiredStoreLevel() const { return requiredStoreLevel; }
    int DollarsPrice() const { return dollarsPrice; }
    /// Always false (a bought level does not count as bought); needs the hotel manager.
    bool IsUnlocked() const;
    bool HasEnoughLevel() const;
    /// At least id - 1 store sections are bought.
    bool HasEnoughHotelUpgrade() const;
    bool IsAvailable() const { return HasEnoughLevel() && HasEnoughHotelUpgrade(); }

private:
    int id = 0;
    int requiredStoreLevel = 0;
    int dollarsPrice = 0;
};

/// One layout of the reception hall: where its movable wall, the job seekers' waiting points, the customers' spawn
/// points, the reception space and the cardbox barrier stand, local to their parents. Entry 0 is the authored hall.
class HotelReceptionUpgradeData final : public Asset, public IBuyable {
public:
    void Describe(Fields& fields) override;

    float GetPrice() const override { return static_cast<float>(DollarsPrice()); }
    /// "Reception upgrade 2" for id 1, in the player's language.
    std::string GetName() const override;

    int Id() const { return id; }
    int RequiredStoreLevel() const { return requiredStoreLevel; }
    int DollarsPrice() const { return dollarsPrice; }
    Vec3 WallLocalPosition() const { return wallLocalPosition; }
    Vec3 WorkersWaitForHireLocalPosition() const { return workersWaitForHireLocalPosition; }
    float ClientSpawnPointsLocalPositionZ() const { return clientSpawnPointsLocalPositionZ; }
    Vec3 ReceptionSpaceLocalPosition() const { return receptionSpaceLocalPosition; }
    Vec3 ReceptionSpaceLocalScale() const { return receptionSpaceLocalScale; }
    Vec3 CardboxProhibitLocalPosition() const { return cardboxProhibitLocalPosition; }
    /// Always false; needs the hotel manager.
    bool IsUnlocked() const;
    bool HasEnoughLevel() const;
    /// Always false, so a reception upgrade is never available.
    bool HasEnoughHotelReceptionUpgrade() const { return false; }
    bool IsAvailable() const { return HasEnoughLevel() && HasEnoughHotelReceptionUpgrade(); }

private:
    int id = 0;
    int requiredStoreLevel = 0;
    int dollarsPrice = 0;
    Vec3 wallLocalPosition{0};
    Vec3 workersWaitForHireLocalPosition{0};
    float clientSpawnPointsLocalPositionZ = 0;
    Vec3 receptionSpaceLocalPosition{0};
    Vec3 receptionSpaceLocalScale{1};
    Vec3 cardboxProhibitLocalPosition{0};
};

}  // namespace ink
