#include <sstream>

#include "engine/storage/Files.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/Store.h"
#include "playtest/Driver.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;

/// A new game opens on a shop that already has its first shelves, and each stands where the player could have put
/// it: enclosed by the walls and touching nothing but the floor. Once more after a restart, so that the starting
/// pieces are neither lost nor doubled by the first save.
TEST(StartingFurnitureTest, ANewShopHasTwoShelvesAndAFridgeStandingWherePlacingAllowsThem) {
    const TempDir data;
    std::ostringstream out;
    playtest::Driver driver{playtest::Driver::Headless({640, 360}, {}, data.Path(), 1), out};
    const auto play = [&](const char* script) {
        driver.Run(playtest::ParseScript(script, "start.play"), "start.play");
    };
    play("wait 0.5\ntap widget AgeOk\ntap widget SummaryAccept\nwait 3\nrestart\nwait 3\n");

    const auto cupboards = Environment::Instance->GetStore()->GetCupboards();
    std::vector<int> kinds;
    for (const Ref<Cupboard>& cupboard : cupboards) kinds.push_back(cupboard->FurnitureData()->ProductId());
    EXPECT_THAT(kinds, ElementsAre(1, 1, 2)) << "two plain shelves, then the fridge";

    // The placement checks run while a piece is dressed for placing: walls on every side, and no overlap.
    for (const Ref<Cupboard>& cupboard : cupboards) cupboard->ShowForPlacing();
    play("wait 0.2\n");
    for (const Ref<Cupboard>& cupboard : cupboards) {
        SCOPED_TRACE(cupboard->FurnitureId());
        EXPECT_TRUE(cupboard->InsideShop());
        EXPECT_TRUE(cupboard->CanPlace());
    }
}

}  // namespace
}  // namespace ink
