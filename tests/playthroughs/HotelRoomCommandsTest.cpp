/*
 * Runs the hotel "init" and "dirty" lines on a test hotel and checks what they leave in one room,
 * then tries a table of bad lines to see each refused with a telling message. The steps share one
 * world and build on each other: the plant must stand in the room before "dirty" can soil it, and
 * the second "dirty" is judged against litter from the first.
 */
#include <gtest/gtest.h>

#include "game/hotel/Garbage.h"
#include "game/shop/DecorationFurniture.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "support/HotelTest.h"

namespace ink {
namespace {

using HotelRoomCommandsTest = HotelTest;

TEST_F(HotelRoomCommandsTest, InitSetsTheFloorUpDirtyLittersARoomAndABadLineSaysWhatIsWrong) {
    // A plant in room 2, which "dirty" may soil.
    FurnitureData& plant = *FurnitureManager::Instance->GetFurnitureDataById(101);
    const Vec3 middle = RoomAt(1).GetComponent<Collider>()->WorldBounds().center;
    Instantiate(*plant.ProductPrefab(), {middle.x, 0, middle.z}, noRotation)
        .GetComponent<DecorationFurniture>()
        ->SetFurnitureData(&plant);
    RunFrames(2);

    playtest::RunHotelCommand({"init"});
    EXPECT_EQ(RoomAt(13).Id(), 13);
    playtest::RunHotelCommand({"dirty", "2", "2", "1"});
    // Lines count rooms from 1 while RoomAt and Id count from 0, so "dirty 2" is checked on
    // RoomAt(1).
    HotelRoom& room = RoomAt(1);
    EXPECT_EQ(room.Id(), 1);
    EXPECT_EQ(room.GetGarbagesSpots(), (std::vector<int>{0, 1}));
    ASSERT_EQ(room.FurnitureCount(), 1);
    EXPECT_TRUE(room.FurnitureInRoom().front()->IsDirty());
    // Taken before the next line runs, so that it still refers to the first litter when the room's
    // own list has changed.
    const Ref<Garbage> earlier = room.Garbages().front();
    playtest::RunHotelCommand({"dirty", "2"});
    EXPECT_EQ(room.Garbages().size(), 3u) << "three pieces unless told";
    RunFrames(1);
    EXPECT_FALSE(earlier) << "the earlier litter is cleared away";

    struct Case {
        std::vector<std::string> words;
        const char* says;
    };
    const Case cases[] = {
        {{}, "wants a sub-command"},
        {{"sweep"}, "unknown sub-command \"sweep\""},
        {{"init", "now"}, "did not expect \"now\""},
        {{"dirty"}, "a room's number is missing"},
        {{"dirty", "15"}, "no room 15"},
        {{"dirty", "one"}, "whole number, not \"one\""},
        {{"dirty", "1", "7"}, "6 garbage spots, not 7"},
        {{"dirty", "1", "2", "-1"}, "cannot be below 0"},
        {{"dirty", "1", "2", "0", "4"}, "did not expect \"4\""},
    };
    for (const auto& c : cases) ExpectHotelLineRefused(c.words, c.says);
}

}  // namespace
}  // namespace ink
