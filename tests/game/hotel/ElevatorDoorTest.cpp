#include <glm/geometric.hpp>

#include "game/hotel/ElevatorDoor.h"
#include "game/hotel/HotelFloor.h"
#include "game/interaction/InteractionSystem.h"
#include "support/HotelTest.h"

namespace ink {
namespace {

/// The shipped wing's elevator: its call door on each floor, and the floors that the hotel builds above the first.
class ElevatorDoorTest : public HotelTest {
protected:
    ElevatorDoor& CallDoorOf(const HotelFloor& floor) {
        Transform* door = floor.transform().Find("Elevator Door");
        if (!door || !door->object().GetComponent<ElevatorDoor>()) throw std::logic_error("a floor without its door");
        return *door->object().GetComponent<ElevatorDoor>();
    }
    /// The player's tap: true when the door took it.
    bool Tap(ElevatorDoor& door) {
        InteractionSystem& hands = *InteractionSystem::Instance;
        if (!door.CanBeInteracted(hands)) return false;
        door.OnInteraction(hands);
        RunFrames(2);
        return true;
    }
    /// Whether the player stands at the floor's start point, where the elevator leaves the player.
    bool PlayerAt(const HotelFloor& floor) {
        return glm::distance(PlayerBody().Position(), floor.StartPoint()->Position()) < 0.1f;
    }
};

TEST_F(ElevatorDoorTest, ThePlayerRidesUpFromTheGroundFloorAndDownFromAnyOtherAndAOneFloorHotelRefusesTheTap) {
    HotelFloor& ground = *Hotel().FirstFloor();
    ASSERT_EQ(Hotel().FloorsCount(), 1);
    EXPECT_FALSE(Tap(CallDoorOf(ground))) << "a hotel of one floor has nowhere to go";
    EXPECT_EQ(Hotel().CurrentFloor(), 0);

    HotelFloor& first = *Hotel().SpawnFloor(1, false);
    HotelFloor& second = *Hotel().SpawnFloor(2, false);
    RunFrames(2);
    ASSERT_TRUE(Tap(CallDoorOf(ground)));
    EXPECT_EQ(Hotel().CurrentFloor(), 1);
    EXPECT_TRUE(PlayerAt(first));

    // From the first floor up the elevator goes down again, though a floor stands above: that one no tap reaches.
    ASSERT_TRUE(Tap(CallDoorOf(first)));
    EXPECT_EQ(Hotel().CurrentFloor(), 0);
    EXPECT_TRUE(PlayerAt(ground));

    // Brought to the second floor by other means, the player rides down one floor at a time.
    Hotel().MoveByElevator(true);
    Hotel().MoveByElevator(true);
    RunFrames(2);
    ASSERT_EQ(Hotel().CurrentFloor(), 2);
    ASSERT_TRUE(Tap(CallDoorOf(second)));
    EXPECT_EQ(Hotel().CurrentFloor(), 1);
    EXPECT_TRUE(PlayerAt(first));
}

}  // namespace
}  // namespace ink
