#include <sstream>

#include "engine/storage/Files.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "playtest/Driver.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// A new game opens on a shop with no shelf yet and the parlour's tattoo chair; the stocked starter of the tests
/// brings two plain shelves and a fridge besides. Each piece stands where the player could have put it: enclosed by
/// the walls and touching nothing but the floor. Once more after a restart, so that the starting pieces are neither
/// lost nor doubled by the first save.
TEST(StartingFurnitureTest, TheStartingPiecesStandWherePlacingAllowsThemAndSurviveARestart) {
    const struct {
        const char* name;
        std::vector<std::filesystem::path> content;
        std::vector<int> cupboards;
    } cases[] = {
        {"a new game", {}, {}},
        {"the stocked starter", {TestsDir() / "playthroughs/saves/stocked"}, {1, 1, 2}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const TempDir data;
        std::ostringstream out;
        playtest::Driver driver{playtest::Driver::Headless({640, 360}, test.content, data.Path(), 1), out};
        const auto play = [&](const char* script) {
            driver.Run(playtest::ParseScript(script, "start.play"), "start.play");
        };
        play("wait 0.5\ntap widget AgeOk\ntap widget SummaryAccept\nwait 3\nrestart\nwait 3\n");

        const auto cupboards = Environment::Instance->GetStore()->GetCupboards();
        std::vector<int> kinds;
        for (const Ref<Cupboard>& cupboard : cupboards) kinds.push_back(cupboard->FurnitureData()->ProductId());
        EXPECT_EQ(kinds, test.cupboards) << "plain shelves are 1, the fridge 2";

        const auto chairs = Environment::Instance->GetStore()->GetTattooingChairFurniture();
        ASSERT_EQ(chairs.size(), 1u);
        EXPECT_EQ(chairs.front()->FurnitureData()->ProductId(), 5);

        // The placement checks run while a piece is dressed for placing: walls on every side, and no overlap.
        std::vector<Furniture*> pieces{chairs.front()};
        for (const Ref<Cupboard>& cupboard : cupboards) pieces.push_back(cupboard.get());
        for (Furniture* piece : pieces) piece->ShowForPlacing();
        play("wait 0.2\n");
        for (Furniture* piece : pieces) {
            SCOPED_TRACE(piece->object().Name());
            EXPECT_TRUE(piece->InsideShop());
            EXPECT_TRUE(piece->CanPlace());
        }
    }
}

}  // namespace
}  // namespace ink
