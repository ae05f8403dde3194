/*
 * Tests how a tattoo drawing is split into parts and whether the shipped designs can be painted.
 * TattooArtTest feeds a small SVG to TattooArt::DrawPart, first directly, then through content
 * paths with a part name after '#', and then through Prepare, which draws ahead on another thread.
 * ShippedDesignsTest swaps the fixture's world for one on the shipped content and walks over the
 * pixels of the masks. Distances serves its painting test, which works out by geometry alone how
 * much of a region the finest brush can reach.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "engine/content/Content.h"
#include "engine/image/Texture.h"
#include "engine/storage/Files.h"
#include "game/tattoo/TattooArt.h"
#include "game/tattoo/TattooBrushData.h"
#include "game/tattoo/TattooData.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// A drawing of two overlapping squares under a frame of line work: region 2 lies over the right half of region 1.
constexpr std::string_view squares = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <g id="region-1" fill="#d62828"><rect x="20" y="20" width="40" height="40"/></g>
  <g id="region-2" fill="#1d6fd8"><rect x="40" y="20" width="40" height="40"/></g>
  <g id="outline" fill="none" stroke="#1b1b1b" stroke-width="4"><path d="M50 10 L50 70"/></g>
</svg>)";

// A mask pixel counts from half opacity up, so a soft edge belongs to the mask where its alpha
// reaches 128 and is outside it at 127.
bool Set(const Image& mask, int x, int y) {
    return mask.At(x, y).a >= 128;
}

class TattooArtTest : public WorldTest {};

TEST_F(TattooArtTest, TheTopmostRegionOwnsAPixelLinesBelongToNoneAndTheErrorAreaStartsAfterTheMargin) {
    // DrawPart gives an optional, and the dereference relies on these four names being known
    // parts. The parts are drawn straight from the text, without a content file.
    const Image one = *TattooArt::DrawPart(squares, "region-1");
    const Image two = *TattooArt::DrawPart(squares, "region-2");
    const Image error = *TattooArt::DrawPart(squares, "error");
    const Image design = *TattooArt::DrawPart(squares, "design");
    EXPECT_TRUE(Set(one, 30, 40));
    // Region 2 starts at x 40 and comes later in the drawing, so x 45 lies in both squares but is
    // left to region 2 alone.
    EXPECT_FALSE(Set(one, 45, 40)) << "covered by region 2";
    EXPECT_TRUE(Set(two, 45, 40));
    // The line is 4 wide around x 50 and so covers x 48 to 52. Both masks have to leave it out,
    // although both squares lie beneath it.
    EXPECT_FALSE(Set(one, 50, 40) || Set(two, 50, 40)) << "under the line";
    EXPECT_FALSE(Set(error, 50, 65)) << "the line sticks out of the squares and belongs to the design";
    // The margin runs to 8 pixels beyond the drawing, then the error area begins.
    for (const auto& [x, expected] :
         std::vector<std::pair<int, bool>>{{12, false}, {16, false}, {11, true}, {2, true}}) {
        // The square begins at x 20, so x 12 is 8 pixels away and still margin, while x 11 is 9
        // away and already error area. The row y 40 is used because the square's straight left
        // side is the nearest part of the drawing there.
        EXPECT_EQ(Set(error, x, 40), expected) << x;
        // At these pixels the design mask is the exact opposite of the error mask, so the margin
        // counts as design.
        EXPECT_EQ(Set(design, x, 40), !expected) << x;
    }
    EXPECT_EQ(TattooArt::RegionCount(squares), 2);
    // Region numbers start at one and end with the last region drawn, and the number must be the
    // whole rest of the name: "region-1x" is not read as region 1. An unknown name gives an empty
    // optional, not an empty picture.
    for (const char* missing : {"region-3", "region-0", "region-1x", "shadow"}) {
        EXPECT_FALSE(TattooArt::DrawPart(squares, missing)) << missing;
    }
    // The icon has a fixed size of its own, whatever the size of the drawing, which is 100 by 100
    // here.
    EXPECT_EQ(TattooArt::DrawPart(squares, "icon")->Size(), IVec2(TattooArt::iconSize));
}

TEST_F(TattooArtTest, APathNamesAPartOfADrawingAndAnUnknownPartIsAClearError) {
    content.Write("art/tattoos/squares.svg", squares);
    EXPECT_EQ(Load<const Texture>("art/tattoos/squares#region-2").Size(), IVec2(100));
    // Without a '#' the path means the whole drawing in its own colours. The pixel at 70, 40 lies
    // in region 2 alone, away from the line, so it must be exactly #1d6fd8.
    EXPECT_EQ(Load<const Texture>("art/tattoos/squares").Pixels().At(70, 40), (Pixel{0x1d, 0x6f, 0xd8, 255}));
    // The exception is caught by hand because its text matters too: it has to name the full path
    // with the part. Without the failure after the load, a load that succeeds would pass
    // unnoticed.
    try {
        Load<const Texture>("art/tattoos/squares#region-7");
        ADD_FAILURE() << "no such region";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("art/tattoos/squares#region-7"));
    }
    // Here the drawing itself is missing, not just the part, and the same kind of error is
    // expected.
    EXPECT_THROW(Load<const Texture>("art/tattoos/nothing#outline"), ContentError);
}

TEST_F(TattooArtTest, APartDrawnAheadOnAnotherThreadIsThePictureThatLoadingItWouldDraw) {
    content.Write("art/tattoos/squares.svg", squares);
    const std::vector<std::string> parts{"region-1", "region-2", "error", "outline"};
    std::vector<std::string> paths;
    for (const std::string& part : parts) paths.push_back("art/tattoos/squares#" + part);
    paths.push_back("art/tattoos/squares");  // a whole drawing is left to its loading
    // Prepare hands back a question to ask again and again, which turns true once the parts are
    // drawn.
    const std::function<bool()> drawn = TattooArt::Prepare(paths);
    // The limit is on the steady clock and not a number of frames, because the drawing thread does
    // not keep step with the test's frames. It also keeps a drawing that never finishes from
    // hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!drawn() && std::chrono::steady_clock::now() < giveUp) RunFrames(1);
    ASSERT_TRUE(drawn());
    // The second call must be answered with true at once, with no frame run in between, which can
    // only be so if the finished parts are still known.
    EXPECT_TRUE(TattooArt::Prepare(paths)()) << "nothing is drawn twice";
    for (const std::string& part : parts) {
        const Image& loaded = Load<const Texture>("art/tattoos/squares#" + part).Pixels();
        const Image direct = *TattooArt::DrawPart(squares, part);
        // The sizes are compared first, since std::equal reads as many pixels from the second
        // picture as the first one has and would run past the end of a smaller one.
        EXPECT_TRUE(loaded.Size() == direct.Size() &&
                    std::equal(loaded.Pixels().begin(), loaded.Pixels().end(), direct.Pixels().begin()))
            << part;
    }

    // A world that ends while its parts are being drawn waits for them and leaves nothing behind.
    TattooArt::Prepare({"art/tattoos/squares#region-1", "art/tattoos/squares#error"});
    // The result of Prepare is dropped and no frame is run, so the world may well end while the
    // parts are still being drawn. The load that follows shows that the new world can draw from
    // the same path.
    Reboot();
    content.Write("art/tattoos/squares.svg", squares);
    EXPECT_EQ(Load<const Texture>("art/tattoos/squares#region-2").Size(), IVec2(100));
}

/// Thirds of a pixel from every pixel to the nearest one that is set (a two-pass chamfer: 3 along an axis, 4 across);
/// beyond the picture nothing is set.
std::vector<int> Distances(const std::vector<bool>& set, IVec2 size) {
    // Stands for "no set pixel found". It is far above any real distance, yet leaves room to add a
    // step cost without overflowing an int. If nothing is set, the whole result keeps this value,
    // which callers read as unlimited room.
    constexpr int far = 1 << 28;
    std::vector<int> distance(set.size());
    for (size_t i = 0; i < set.size(); ++i) distance[i] = set[i] ? 0 : far;
    // Shortens the distance of a pixel if the way through one neighbour is cheaper. Neighbours
    // beyond the picture are skipped, so its edge never counts as a set pixel.
    const auto relax = [&](int x, int y, int dx, int dy, int cost) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= size.x || ny >= size.y) return;
        int& here = distance[size_t(y) * size.x + x];
        here = std::min(here, distance[size_t(ny) * size.x + nx] + cost);
    };
    // The first pass runs down and to the right and looks at the left and upper neighbours, which
    // it has already visited. With only the pixel 0, 0 set, the pixel 2, 1 gets 4 + 3 = 7 thirds,
    // about 2.33 pixels, where the straight line is 2.24.
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x)
            relax(x, y, -1, 0, 3), relax(x, y, 0, -1, 3), relax(x, y, -1, -1, 4), relax(x, y, 1, -1, 4);
    }
    // The second pass runs the other way and looks at the four remaining neighbours, so distances
    // also spread up and to the left. Either pass alone would miss set pixels on one side.
    for (int y = size.y - 1; y >= 0; --y) {
        for (int x = size.x - 1; x >= 0; --x)
            relax(x, y, 1, 0, 3), relax(x, y, 0, 1, 3), relax(x, y, 1, 1, 4), relax(x, y, -1, 1, 4);
    }
    return distance;
}

/// Every shipped design, checked as the canvas will use it.
class ShippedDesignsTest : public WorldTest {
protected:
    ShippedDesignsTest() {
        // The first world is gone before the second is built; assigning the new one directly would
        // have both alive for a moment.
        world.reset();
        world = std::make_unique<World>(
            WorldSettings{.contentDirs = {SharedDataDir() / "content"}, .dataDir = data.Path()});
    }
};

TEST_F(ShippedDesignsTest, EveryDesignHasDisjointRegionsInItsOwnColoursAndAMarginBeforeItsErrorArea) {
    const std::vector<std::string> designs = Service<Content>().List("data/tattoos/designs", ".json");
    // An empty or wrong folder would let the loop below pass without checking anything.
    ASSERT_GE(designs.size(), 16u);
    for (const std::string& path : designs) {
        SCOPED_TRACE(path);
        const TattooData& design = Load<TattooData>(path);
        ASSERT_TRUE(design.ValidateSprites());
        const Image& final = Load<const Texture>(design.FinalAsset()).Pixels();
        const Image& error = Load<const Texture>(design.ErrorMaskAsset()).Pixels();
        const IVec2 size = final.Size();
        ASSERT_EQ(error.Size(), size);

        // Holds the number of the region that owns a pixel, counted from one, with 0 for none. A
        // second owner is a failure, and the stored number tells which two regions collide.
        std::vector<int> owners(final.Pixels().size(), 0);
        for (size_t region = 0; region < design.CorrectLayers().size(); ++region) {
            const TattooCorrectLayerData& layer = design.CorrectLayers()[region];
            const Image& mask = Load<const Texture>(layer.SpriteAsset).Pixels();
            ASSERT_EQ(mask.Size(), size);
            const Pixel brush = Pixel::From(layer.Color->Value());
            int count = 0, inColour = 0;
            for (size_t i = 0; i < owners.size(); ++i) {
                if (mask.Pixels()[i].a < 128) continue;
                ++count;
                EXPECT_EQ(owners[i], 0) << "pixel " << i << " is in regions " << owners[i] << " and " << region + 1;
                owners[i] = static_cast<int>(region + 1);
                EXPECT_LT(error.Pixels()[i].a, 128) << "region pixel " << i << " counts as an error";
                const Pixel shown = final.Pixels()[i];
                // Adds up the differences of the three channels: 4 + 4 + 3 = 11 still counts as
                // the region's colour, 4 + 4 + 4 = 12 does not. Blended pixels at the edges may
                // differ more, hence the allowance of one in twenty below.
                if (std::abs(shown.r - brush.r) + std::abs(shown.g - brush.g) + std::abs(shown.b - brush.b) < 12)
                    ++inColour;
            }
            EXPECT_GE(count, 600) << "region " << region + 1 << " is too small to paint";
            EXPECT_GE(inColour, count * 95 / 100) << "region " << region + 1 << " is drawn in another colour";
        }

        // The border of the error area lies between 7 and 10 pixels from the drawing.
        const auto drawn = [&](int x, int y) { return final.At(x, y).a >= 24; };
        const auto erroneous = [&](int x, int y) { return error.At(x, y).a >= 128; };
        // Searches a square of pixels around a point for the closest drawn one. If there is none,
        // the huge starting value is returned and fails the upper limit below.
        const auto nearestDrawn = [&](int x, int y, int reach) {
            float best = 1e9f;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < size.x && ny < size.y && drawn(nx, ny)) {
                        best = std::min(best, std::hypot(float(dx), float(dy)));
                    }
                }
            }
            return best;
        };
        int border = 0;
        // The outermost rows and columns are left out, so that the four neighbours read below
        // always exist.
        for (int y = 1; y + 1 < size.y; ++y) {
            for (int x = 1; x + 1 < size.x; ++x) {
                if (erroneous(x, y)) {
                    ASSERT_FALSE(drawn(x, y)) << x << "," << y;
                    continue;
                }
                // What remains is a pixel outside the error area with at least one side neighbour
                // in it, so the gap is measured just where the margin ends.
                if (!erroneous(x - 1, y) && !erroneous(x + 1, y) && !erroneous(x, y - 1) && !erroneous(x, y + 1))
                    continue;
                ++border;
                // The search goes one pixel farther than the largest gap allowed, so a drawn pixel
                // within the limit cannot be missed.
                const float gap = nearestDrawn(x, y, TattooArt::errorMargin + 3);
                ASSERT_GE(gap, TattooArt::errorMargin - 1.0f) << x << "," << y;
                ASSERT_LE(gap, TattooArt::errorMargin + 2.0f) << x << "," << y;
            }
        }
        // A design without any error area would have no border pixel, and the checks above would
        // pass without having run.
        EXPECT_GT(border, 0);
    }
}

TEST_F(ShippedDesignsTest, EveryRegionCanBePaintedAlmostWholeWithTheFinestBrushWithoutSpoilingAnother) {
    // The brush may cross lines and the margin, never another region or the error area. Where can its stamp lie,
    // and how much of the region do those stamps cover?
    float finest = 1e9f;
    for (const std::string& path : Service<Content>().List("data/tattoos/sizes", ".json")) {
        finest = std::min(finest, Load<BrushSizeData>(path).Value());
    }
    // Distances counts in thirds of a pixel, so the brush radius is turned into the same unit: 2.5
    // pixels become 7.5 and round to 8.
    const int radius = static_cast<int>(std::lround(3 * finest));
    for (const std::string& path : Service<Content>().List("data/tattoos/designs", ".json")) {
        SCOPED_TRACE(path);
        const TattooData& design = Load<TattooData>(path);
        const Image& error = Load<const Texture>(design.ErrorMaskAsset()).Pixels();
        const IVec2 size = error.Size();
        std::vector<int> owners(error.Pixels().size(), 0);
        const int regions = static_cast<int>(design.CorrectLayers().size());
        for (int region = 1; region <= regions; ++region) {
            const auto mask =
                Load<const Texture>(design.CorrectLayers()[size_t(region - 1)].SpriteAsset).Pixels().Pixels();
            for (size_t i = 0; i < owners.size(); ++i) {
                if (mask[i].a >= 128) owners[i] = region;
            }
        }
        float total = 0;
        for (int region = 1; region <= regions; ++region) {
            std::vector<bool> forbidden(owners.size());
            for (size_t i = 0; i < owners.size(); ++i) {
                // Pixels without an owner, such as lines and margin, stay allowed unless the error
                // mask holds them.
                forbidden[i] = (owners[i] != 0 && owners[i] != region) || error.Pixels()[i].a >= 128;
            }
            const std::vector<int> room = Distances(forbidden, size);
            std::vector<bool> centres(owners.size());
            // A stamp may be centred where the nearest forbidden pixel is more than a third of a
            // pixel beyond its rim. For a radius of 9 thirds, a room of 11 will do and one of 10
            // will not.
            for (size_t i = 0; i < owners.size(); ++i) centres[i] = room[i] > radius + 1;
            // Measured again, now from the allowed centres: a pixel can be painted if one of them
            // is no farther away than the radius.
            const std::vector<int> reach = Distances(centres, size);
            int inside = 0, covered = 0;
            for (size_t i = 0; i < owners.size(); ++i) {
                if (owners[i] != region) continue;
                ++inside;
                if (reach[i] <= radius) ++covered;
            }
            // A region without pixels gives a share of 0 and fails the check, instead of dividing
            // by zero.
            const float share = static_cast<float>(covered) / static_cast<float>(std::max(inside, 1));
            EXPECT_GE(share, 0.9f) << "region " << region;
            total += share;
        }
        // The mean is held to more than the single region, and a small region weighs as much as a
        // large one. Shares of 0.9 and 0.98 pass one by one but average 0.94 and fail.
        EXPECT_GE(total / static_cast<float>(regions), 0.95f);
    }
}

}  // namespace
}  // namespace ink
