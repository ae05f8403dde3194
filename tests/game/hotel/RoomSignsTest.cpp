#include <fmt/format.h>

#include "engine/ui/WorldLabel.h"
#include "game/hotel/HotelRoomDoor.h"
#include "game/hotel/HotelRoomDoorPlate.h"
#include "game/hotel/RoomPriceLabel.h"
#include "game/interaction/InteractionSystem.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/EditRoomPriceScreen.h"
#include "support/HotelTest.h"

namespace ink {
namespace {

/// The shipped wing with its first floor set up, seen through the first room's door and signs.
class RoomSignsTest : public HotelTest {
protected:
    RoomSignsTest() {
        InitializeFirstFloor();
        room = &RoomAt(0);
        door = room->Door();
        if (!door) throw std::logic_error("the first room has no entrance door");
        sign = door->RoomPriceLabel();
        hands = InteractionSystem::Instance;
        ui = GameManager::Instance->mainUIManager.get();
    }

    bool Tap(Interactable& target) {
        if (!target.CanBeInteracted(*hands)) return false;
        target.OnInteraction(*hands);
        return true;
    }
    static std::string Dollars(float value) { return fmt::format("${:.2f}", value); }
    float PricePerHour() const {
        return room->RentPriceMultiplier() * room->GetBaseWithFurnitureBonusRentPricePerHour() *
               room->GetRentPriceMultiplierFromDirtyStatus();
    }

    HotelRoom* room = nullptr;
    HotelRoomDoor* door = nullptr;
    RoomPriceLabel* sign = nullptr;
    InteractionSystem* hands = nullptr;
    MainUIManager* ui = nullptr;
};

// The set-up puts the hotel's plate up in place of the one the scene stands there, and a second set-up does not stack
// another on it.
TEST_F(RoomSignsTest, EachSetUpRoomHasOneNumberPlateReadingItsNumber) {
    for (int round = 0; round < 2; ++round) {
        if (round == 1) InitializeFirstFloor();
        RunFrames(1);
        for (int index = 0; index < HotelRoomsManager::RoomsPerFloor; ++index) {
            HotelRoomDoor& entrance = *RoomAt(index).Door();
            Transform& point = *entrance.transform().Parent()->Find("doorNumberPlatePoint");
            const auto plates = point.object().GetComponentsInChildren<HotelRoomDoorPlate>(Inactive::Include);
            ASSERT_EQ(plates.size(), 1u) << "room " << index + 1 << ", set up " << round + 1 << " times";
            EXPECT_TRUE(plates[0]->object().IsActive());
            EXPECT_EQ(plates[0]->object().GetComponentInChildren<WorldLabel>()->Text(), std::to_string(index + 1));
        }
    }
}

TEST_F(RoomSignsTest, ASetUpRoomsSignShowsItsRentPerHourAndFollowsItsMultiplier) {
    ASSERT_NE(sign, nullptr);
    const float clean = PricePerHour();
    ASSERT_GT(clean, 0) << "a set-up room has a price";
    EXPECT_EQ(sign->Text(), Dollars(clean));

    room->SetRentPriceMultiplier(1.1f);
    EXPECT_EQ(sign->Text(), Dollars(PricePerHour()));
    EXPECT_GT(PricePerHour(), clean);
}

TEST_F(RoomSignsTest, ATapOnASetUpSignLocksTheHandsAndOpensTheRentEditorForItsRoom) {
    HotelRoom* announced = nullptr;
    RoomPriceLabel::OnInteraction.Subscribe(this, [&](HotelRoom* tapped) { announced = tapped; });
    ASSERT_TRUE(Tap(*sign));
    RunSeconds(0.5f);
    EXPECT_TRUE(hands->IsInputLocked());
    EXPECT_TRUE(ui->PriceRoomScreen->IsVisible());
    EXPECT_EQ(ui->PriceRoomScreen->EditedRoom(), room);
    EXPECT_EQ(announced, room);
    RoomPriceLabel::OnInteraction.Unsubscribe(this);
}

}  // namespace
}  // namespace ink
