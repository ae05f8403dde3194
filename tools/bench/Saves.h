#pragma once

#include <filesystem>

#include "app/Game.h"

namespace ink::bench {

/// How the bench boots the real game without a display or sound: the given content folders before the tests' and the
/// game's, the data folder, seed 1 and no interstitial ads, which would stop the game's time.
GameSetup Offscreen(IVec2 size, std::filesystem::path dataDir, std::filesystem::path settingsDir);

/// The saves the bench plays. Each is made by the game itself: a new game is booted in `dataDir`, its save is filled
/// through the save's own operations and written as the game writes it, and the world goes down without writing
/// again, so the next boot from `dataDir` loads it.
struct SaveKind {
    /// The shop at the end of the tutorial: one stocked shelf, a decoration, the tutorial done, the cashier hired for a
    /// week and the shop open.
    static constexpr int starter = 0;
    /// Every section, 40 stocked shelves, 100 boxes on the floor, every worker hired.
    static constexpr int full = 1;
};

/// Writes the save of `kind` into `dataDir` (emptied first). `itemsShare` scales the items on the full save's shelves
/// (1 fills them).
void MakeSave(int kind, const std::filesystem::path& dataDir, const std::filesystem::path& settingsDir,
              float itemsShare = 1);

/// Items on all the store's shelves now.
int ItemsOnShelves();

/// One frame; throws once the game wants to quit, as after SIGINT or SIGTERM, so that the bench stops.
void Step(Game& game);

/// Steps the game until its save is loaded; throws when it is not within `frames`.
void UntilLoaded(Game& game, int frames = 600);

}  // namespace ink::bench
