#pragma once

#include <string_view>

#include "engine/ui/InterfaceFixture.h"
#include "game/core/GameManager.h"

namespace ink {

/// A screen on the game's start-up systems: the tests' content "test/game-boot", which the test's scene nests beside
/// the screens it looks at.
class GameBootTest : public InterfaceTest {
protected:
    /// Spawns the scene and lets the game start until the save has loaded.
    void BootGame(std::string_view scene) {
        Spawn(scene);
        for (int frames = 0; !GameManager::Instance->DataLoaded && frames < 600; ++frames) RunFrames(1);
    }
};

}  // namespace ink
