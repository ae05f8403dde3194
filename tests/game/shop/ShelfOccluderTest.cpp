// The plain shelf's occluders held against what the unit shows: seen from all round, a stocked unit looks the same
// with them as without, and from behind they leave its goods out.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/platform/Window.h"
#include "engine/render/Occluder.h"
#include "engine/render/SceneRenderer.h"
#include "game/shop/ProductData.h"
#include "support/AisleTest.h"

namespace ink {
namespace {

// Shared by the offscreen window, the world and the pixel loops, so the captured image and the
// loops' bounds agree. It is kept small because the test draws 8 directions * 3 heights * 2 = 48
// pictures and compares them pixel by pixel.
constexpr IVec2 screen{320, 180};

/// Kept until the program ends: closing the context would unload the graphics driver.
SceneRenderer& SharedRenderer() {
    // Both are made on the first call and reused afterwards. The window comes first because the
    // renderer is built on it.
    static Window* window = new Window(WindowSettings{.title = "shelf occluders", .size = screen, .offscreen = true});
    static SceneRenderer* renderer = new SceneRenderer(*window);
    return *renderer;
}

constexpr std::string_view aisle = R"({
  "name": "Aisle", "template": "test/aisle",
  "children": [
    { "name": "Catalogue", "components": { "ProductManager": { "LicensedProducts": ["data/test/licence"] },
      "FurnitureManager": { "AllFurnitureData": ["data/furniture/shelf"] } } }
  ]
})";

class ShelfOccluderTest : public AisleTest {
protected:
    // The licence and its product must be written before OpenAisle, since the aisle's
    // ProductManager names the licence. A board takes 5 * 4 * 1 = 20 cans, so the four boards hold
    // 80, the number the last check of the test counts on.
    ShelfOccluderTest() {
        content.Write("data/test/cans.json", R"({ "type": "ProductData", "productId": 901,
            "cardboxPrefab": "templates/cardboxes/cardbox", "boxNumber": 20, "unitPrice": 0.99,
            "productPrefabName": "test/item", "productNameLocalizationKey": "PRICE_TITLE",
            "shelfPlacingType": "Rows5xColumns4xHeight1" })");
        content.Write("data/test/licence.json", R"({ "type": "ProductLicenseData", "productId": 900,
            "requiredStoreLevel": 0, "licensedProducts": ["data/test/cans"] })");
        OpenAisle(aisle);
        world->SetScreenSize(screen);
        for (int board = 0; board < 4; ++board)
            Board(board).SpawnInitialProducts(Load<ProductData>("data/test/cans"), 20);
        RunFrames(2);
        occluders = unit->GetComponentsInChildren<Occluder>();
    }

    struct Picture {
        Image image;
        DrawStats stats;
    };

    // Sets the occluders on each call, so the result does not depend on the picture drawn before.
    // The statistics and the image come from the same drawing.
    Picture Draw(bool occluding) {
        for (Occluder* occluder : occluders) occluder->SetEnabled(occluding);
        SceneRenderer& renderer = SharedRenderer();
        const DrawStats stats = renderer.Draw();
        return {renderer.Capture(), stats};
    }

    std::vector<Occluder*> occluders;
};

TEST_F(ShelfOccluderTest, TheStockedUnitLooksTheSameFromAllRoundAndHidesItsGoodsFromBehind) {
    // Stops here if the unit's occluders are not found, because both pictures would then be drawn
    // alike and the comparison would prove nothing.
    ASSERT_EQ(occluders.size(), 5u) << "base, back, two sides and top";
    Transform& eye = FindObject("Aisle/Hands/Eye")->transform();
    int leftOutBehind = 0;
    for (int turn = 0; turn < 360; turn += 45) {
        for (const float height : {0.4f, 1.2f, 2.3f}) {
            const float angle = glm::radians(float(turn));
            // The eye circles the unit at 2.6 m. Turn 0 puts it at z = +2.6, in front, and turn
            // 180 at z = -2.6, behind.
            eye.SetPosition({2.6f * std::sin(angle), height, 2.6f * std::cos(angle)});
            eye.LookAt({0, 0.9f, 0});
            const Picture with = Draw(true);
            const Picture without = Draw(false);
            const std::string view = fmt::format("from {} degrees round, {} m high", turn, height);
            int differing = 0;
            for (int y = 0; y < screen.y; ++y) {
                for (int x = 0; x < screen.x; ++x) {
                    const Pixel a = with.image.At(x, y), b = without.image.At(x, y);
                    // A pixel differs once one of its colour channels is off by more than 2, so
                    // tiny rounding differences do not count.
                    differing += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 2;
                }
            }
            EXPECT_EQ(differing, 0) << view;
            EXPECT_LE(with.stats.triangles, without.stats.triangles) << view;
            // The unit's front faces +z: from behind, every can is out of sight.
            if (turn == 180) leftOutBehind = std::max(leftOutBehind, without.stats.triangles - with.stats.triangles);
        }
    }
    // 80 * 144 = 11520 triangles. The largest saving of the three heights counts, so one view from
    // behind that leaves out all the cans is enough.
    EXPECT_GE(leftOutBehind, 80 * 144) << "the eighty cans of 144 triangles each";
}

}  // namespace
}  // namespace ink
