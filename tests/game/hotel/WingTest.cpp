/*
 * Checks the hotel wing as it stands in the scene: the layout of its rooms, when it is drawn,
 * where walking paths stop and which doors the hands can reach. One fixture boots the whole main
 * scene and moves the player's camera about; the other spawns only the wing and a pair of hands
 * whose eye each test places. Objects are found by their scene paths and eyes are set at fixed
 * coordinates, so renaming a node or shifting a room means changing the paths or positions here
 * too.
 */
#include <set>

#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameLayers.h"
#include "game/hotel/Door.h"
#include "support/HandsTest.h"

namespace ink {
namespace {

// Parent of the rooms, which are its direct children and are named "Room 1" to "Room 14".
constexpr std::string_view floorPath = "Scene/Hotel Wing/First Floor/Rooms";

/// The game's own scene as it boots: the shop, and beside it the hotel wing.
class WingSceneTest : public WorldTest {
protected:
    WingSceneTest() {
        Instantiate(Load<const Template>("scene/main"));
        RunFrames(2);
        camera = FindObject("Scene/Player/Head/PlayerCam")->GetComponent<Camera>();
    }

    SceneObject& Room(int number) { return *FindObject(fmt::format("{}/Room {}", floorPath, number)); }
    Door& DoorOf(std::string_view path) { return *FindObject(path)->GetComponent<Door>(); }

    Camera* camera = nullptr;
};

TEST_F(WingSceneTest, TheFirstFloorHasFourteenRoomsWithTheirMarkersAndVolumesThatNeverTouch) {
    // Children are counted first because the loop below looks rooms up by name and would not
    // notice a fifteenth.
    const std::vector<Transform*> rooms = FindObject(floorPath)->transform().Children();
    ASSERT_EQ(rooms.size(), 14u);
    std::vector<Bounds> volumes;
    // A set drops duplicates, so fourteen entries after the loop mean that no two plates read the
    // same.
    std::set<std::string> numbers;
    for (int number = 1; number <= 14; ++number) {
        SceneObject& room = Room(number);
        SCOPED_TRACE(room.Name());
        for (const char* marker :
             {"doorNumberPlatePoint", "occupiedPlate", "dirtyPlate", "whileCleaningPlate", "RoomPriceLabel",
              "HotelClientEnterPoint", "HotelClientInRoomPoint", "detectFurnituresBox", "upgradedRoomWall",
              "Wall Positions/Level 2", "garbageSpotsSets/Garbage Spots 2/Spot 1"}) {
            EXPECT_NE(room.transform().Find(marker), nullptr) << marker;
        }
        for (const char* door : {"Entrance Door", "Toilet Door"}) {
            const Transform* found = room.transform().Find(door);
            // Asserted rather than expected, as the next line dereferences it. The markers above
            // are only compared with null, so each absent one can be reported in a single run.
            ASSERT_NE(found, nullptr) << door;
            EXPECT_NE(found->object().GetComponent<Door>(), nullptr) << door;
        }
        // The notices stay down until a room puts them up; the price sign stands, reading "-" until then.
        for (const char* plate : {"occupiedPlate", "dirtyPlate", "whileCleaningPlate"}) {
            EXPECT_FALSE(room.transform().Find(plate)->object().IsActiveSelf()) << plate;
        }
        EXPECT_TRUE(room.transform().Find("RoomPriceLabel")->object().IsActiveSelf());
        const auto* plate =
            room.transform().Find("doorNumberPlatePoint")->object().GetComponentInChildren<WorldLabel>();
        ASSERT_NE(plate, nullptr);
        numbers.insert(plate->Text());

        const Collider* volume = room.transform().Find("Room Volume")->object().GetComponent<Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->IsTrigger());
        EXPECT_EQ(volume->object().Layer(), layers::ignoreAim);
        volumes.push_back(volume->WorldBounds());
    }
    EXPECT_EQ(numbers.size(), 14u) << "every door has a number of its own";
    EXPECT_TRUE(numbers.contains("1") && numbers.contains("14"));
    for (size_t a = 0; a < volumes.size(); ++a) {
        // Starting at a + 1 compares each pair once and no room with itself: 91 pairs for fourteen
        // rooms.
        for (size_t b = a + 1; b < volumes.size(); ++b) {
            EXPECT_FALSE(volumes[a].Intersects(volumes[b])) << "rooms " << a + 1 << " and " << b + 1;
        }
    }
}

TEST_F(WingSceneTest, TheWingIsDrawnOnlyWhileThePlayerIsInItOrLooksInThroughAnOpenDoor) {
    Door& passage = DoorOf("Scene/Hotel Wing/Passage Door");
    Door& room1 = DoorOf(fmt::format("{}/Room 1/Entrance Door", floorPath));
    // Tells whether the contents of a room are switched on, by the active flag of its "Looks"
    // child.
    const auto inside = [&](int number) { return Room(number).transform().Find("Looks")->object().IsActiveSelf(); };
    struct Case {
        const char* where;
        Vec3 eye;
        bool passageOpen;
        bool roomOpen;
        bool hall;   // the hall, the corridor and the rooms' corridor walls drawn
        bool room1;  // what is inside room 1 switched on
    };
    // Neighbouring rows change one thing at a time. The two shop rows share an eye and differ only
    // in the passage door, and the two corridor rows differ only in room 1's door. The hall row
    // and the last one show that standing inside is enough with the doors shut.
    const Case cases[] = {
        {"on the pavement", {0, 1.6f, -2.6f}, false, false, false, false},
        {"in the shop, the door shut", {3, 1.6f, 8.6f}, false, false, false, false},
        {"in the shop, the door open", {3, 1.6f, 8.6f}, true, false, true, false},
        {"in the hall, the door shut behind", {9, 1.6f, 6}, false, false, true, false},
        {"in the corridor, the rooms shut", {12.2f, 1.6f, 20}, false, false, true, false},
        {"in the corridor, room 1 open", {12.2f, 1.6f, 20}, false, true, true, true},
        {"in room 1, its door shut", {9.8f, 1.6f, 12.9f}, false, false, true, true},
    };
    for (const Case& c : cases) {
        camera->transform().SetPosition(c.eye);
        // Every row sets the eye and both doors, so nothing carries over from the row before. The
        // doors jump to their state, and a single frame is enough for the checks.
        passage.SetStateInstant(c.passageOpen);
        room1.SetStateInstant(c.roomOpen);
        RunFrames(1);
        // Two separate switches are at work: the corridor side goes by the camera's culling mask,
        // a room's contents by their active flag.
        EXPECT_EQ(camera->cullingMask.Contains(layers::wing), c.hall) << c.where;
        // The solid layer has to stay in the mask in each row, so hiding the wing must not clear
        // the mask as a whole.
        EXPECT_TRUE(camera->cullingMask.Contains(layers::solid)) << c.where;
        EXPECT_EQ(inside(1), c.room1) << c.where;
        EXPECT_FALSE(inside(2)) << c.where << ": the room across stays dark";
    }
}

TEST_F(WingSceneTest, NoOneWalksFromTheShopIntoTheWing) {
    RunFrames(2);
    // Without a walkable start, every path below would be incomplete for the wrong reason and the
    // test would prove nothing.
    ASSERT_TRUE(Navigation::SamplePosition({3, 0, 8.6f}, 0.5f)) << "the shop floor is walkable";
    for (const Vec3 inside : {Vec3{9, 0, 6}, Vec3{6.8f, 0, 8.6f}, Vec3{12.2f, 0, 20}}) {
        const NavPath path = Navigation::CalculatePath({3, 0, 8.6f}, inside);
        EXPECT_FALSE(path.IsComplete()) << inside.x << " " << inside.z;
        // An incomplete path can still have corners leading part of the way. These must stop short
        // of x = 6.1, while the nearest target lies at x = 6.8.
        for (const Vec3 corner : path.corners) EXPECT_LT(corner.x, 6.1f);
    }
}

/// The wing alone, with the hands' eye placed by each test.
class WingAimTest : public HandsTest {
protected:
    // Spawns the whole scene, so a test calls it once, before looking up doors. Doubled braces
    // come out of fmt as single ones in the JSON. Only x and y of `turn` are used; the third angle
    // is always 0.
    void Look(Vec3 eye, Vec3 turn) {
        SpawnWithHands(fmt::format(R"({{ "name": "Scene", "children": [
            {{ "template": "test/hands", "overrides": {{ "Eye": {{ "position": [{}, {}, {}], "rotation": [{}, {}, 0] }} }} }},
            {{ "template": "templates/hotel/wing" }} ] }})",
                                   eye.x, eye.y, eye.z, turn.x, turn.y));
        RunFrames(2);
    }
    // Takes a path relative to the rooms' parent, such as "Room 1/Toilet Door", whereas the other
    // fixture's DoorOf wants the full scene path.
    Door& DoorOf(std::string_view path) {
        return *FindObject(fmt::format("Scene/Hotel Wing/First Floor/Rooms/{}", path))->GetComponent<Door>();
    }
};

TEST_F(WingAimTest, FromTheCorridorATapOpensARoomsEntrance) {
    Look({12.2f, 1.6f, 13.3f}, {22, 270, 0});  // from the corridor at room 1's entrance
    // Checked before the tap, to show that the aim alone has made the door ready; the next call
    // names no door and acts on whatever is focused.
    EXPECT_TRUE(DoorOf("Room 1/Entrance Door").ReadyForInteraction);
    system->TryPerformInteractWithCurrentFocused();
    EXPECT_TRUE(DoorOf("Room 1/Entrance Door").IsOpen());
}

TEST_F(WingAimTest, InsideARoomTheAimFindsTheToiletDoorPastTheFurnishings) {
    // The same eye position as the "in room 1" row of the drawing test, here turned towards the
    // toilet door.
    Look({9.8f, 1.6f, 12.9f}, {24.6f, 164, 0});
    Door& toilet = DoorOf("Room 1/Toilet Door");
    EXPECT_TRUE(toilet.ReadyForInteraction);
    system->TryPerformInteractWithCurrentFocused();
    EXPECT_TRUE(toilet.IsOpen());
}

}  // namespace
}  // namespace ink
