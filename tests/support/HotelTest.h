#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/player/PlayerObject.h"
#include "playtest/HotelCommands.h"
#include "support/TutorialSave.h"
#include "support/WorldTest.h"

namespace ink {

/// A script's `hotel` line that must be refused with a message that contains `says`.
inline void ExpectHotelLineRefused(const std::vector<std::string>& words, std::string_view says) {
    SCOPED_TRACE(fmt::format("hotel {}", fmt::join(words, " ")));
    try {
        playtest::RunHotelCommand(words);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string_view(error.what()).find(says), std::string_view::npos) << error.what();
    }
}

/// The game's own scene with its hotel wing, booted until the save has loaded, for a player past the tutorial (the
/// hotel's offers wait for it). The game does not start the hotel:
/// a test initialises the rooms it needs, and walks the player in and out of them through the physics, so that the
/// rooms hear of it from their volumes as in play.
class HotelTest : public WorldTest {
protected:
    /// Boots `scene`, the game's own or one of the tests' content that builds on it.
    explicit HotelTest(const std::string& scene = "scene/main") {
        WriteNewGameSave(content, SharedDataDir() / "content", 21);
        Instantiate(Load<const Template>(scene));
        for (int frames = 0; !GameManager::Instance->DataLoaded && frames < 600; ++frames) RunFrames(1);
        RunFrames(2);
    }

    HotelRoomsManager& Hotel() { return *HotelRoomsManager::Instance; }
    /// The room of that index (0 to 13) on the first floor.
    HotelRoom& RoomAt(int index) {
        HotelRoom* room = playtest::FirstFloorRoom(index);
        if (!room) throw std::out_of_range("no room of that index on the first floor");
        return *room;
    }
    /// Room i of the first floor gets id i, level 0, no guest, no garbage and multiplier 1, and counts the
    /// furnishings that stand in it.
    void InitializeFirstFloor() {
        playtest::InitializeFirstFloor();
        RunFrames(1);
    }

    Transform& PlayerBody() { return PlayerManager::Instance->PlayerObject()->transform(); }
    /// Stands the player in the middle of the room's floor.
    void PutPlayerIn(HotelRoom& room) {
        const Collider& volume = *room.GetComponent<Collider>();
        const Vec3 middle = volume.WorldBounds().center;
        PlayerBody().SetPosition({middle.x, 0.05f, middle.z});
        RunFrames(3);
    }
    /// Stands the player where the game starts, in the shop, out of every room.
    void PutPlayerOut() {
        PlayerBody().SetPosition(PlayerManager::Instance->GetPlayerSpawnPos()->Position());
        RunFrames(3);
    }
};

}  // namespace ink
