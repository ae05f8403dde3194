/*
 * Plays the whole game headless from a prepared save and moves a bench through taps, presses and
 * what is visible on screen. The fixture edits the game's initial save and writes it to a
 * temporary directory, and the driver then runs a script against it. A restart inside the script
 * reads the same directory again, so the last check sees only what the game saved.
 */
#include <sstream>

#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "game/save/DataSaver.h"
#include "game/save/SaveRecords.h"
#include "playtest/Driver.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// The real game on a later run's save in which a bench stands by the window.
class FurnitureInGameTest : public testing::Test {
protected:
    FurnitureInGameTest() {
        const std::string initial = *ReadWholeFile(SharedDataDir() / "content" / DataSaver::initialSave);
        Database database = Database::FromJson(initial, DataSaver::Types());
        // Get returns a reference into the database, so assigning to it edits the save before it
        // is written out.
        database.Get<int>({{"PlayerData", "Player"}, "GameRuns"}) = 3;
        const EntryKey decorations{"Decoration", "Decoration"};
        DecorationRecord bench;
        bench.FurnitureIndex = 0;
        bench.FurnitureTypeId = 103;
        bench.FurniturePosition = {2.3f, 0, 0.5f};
        // The key's number matches the record's index 0, and the count below has to say 1 to agree
        // with the single record.
        database.Add(ValueKey{decorations, "Decoration_0"}, bench);
        database.Get<int>({decorations, "DecorationNumber"}) = 1;
        data.Write("save", database.ToJson());
    }

    void Play(std::string_view script) {
        // The window is 960 by 540, so the script's press at 480 270 hits the centre, where the
        // camera has been pointed at the bench.
        playtest::Driver driver{playtest::Driver::Headless({960, 540}, {}, data.Path(), 1), out};
        driver.Run(playtest::ParseScript(std::string(script), "furniture.play"), "furniture.play");
    }

    TempDir data;
    std::ostringstream out;
};

TEST_F(FurnitureInGameTest, ALongPressMovesTheBenchAsAGhostThatTurnsRedInTheTillAndItsNewPlaceIsKept) {
    // The 1.7 second hold is the long press that picks the bench up. A missing "Place" is how the
    // script sees a spot that is refused. From the last camera position at x = -2 the bench ends
    // near x = -0.3, about 1.7 units ahead, and the tolerance of 0.2 leaves room for that derived
    // distance.
    Play(R"(
        wait 0.5
        tap widget AgeOk
        tap widget SummaryAccept
        wait 3
        camera at 1.5 1.6 2.6 looking 2.3 0.45 0.5
        wait 0.2
        expect object "Shop Bench" near 2.3 0 0.5 within 0.01
        press 480 270
        wait 1.7
        release
        wait 0.5
        expect text "Place" visible
        expect text "Turn right" visible
        expect text "Pack up" visible
        camera at 3.6 1.6 1.2 turned 10 0
        wait 0.3
        expect not text "Place" visible
        camera at -2 1.6 6 turned 30 90
        wait 0.3
        # Set down during the turn, it stays in the hands, and the bar offers Place again once the turn ends.
        tap text "Turn right"
        tap text "Place"
        wait 0.1
        expect text "Turn right" visible
        expect not text "Place" visible
        wait 0.4
        expect text "Place" visible
        tap text "Place"
        wait 0.3
        expect not text "Place" visible
        expect object "Shop Bench" near -0.3 0 6 within 0.2
        restart
        wait 3
        expect object "Shop Bench" near -0.3 0 6 within 0.2
    )");
}

}  // namespace
}  // namespace ink
