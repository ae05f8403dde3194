/*
 * Checks that pictures are drawn from SVG, survive being written to PNG and read back, and are
 * clipped when pasted, first on plain Image values. The later fixture writes its own content files
 * and loads them through Texture by path without an extension, so one call must find SVG, PNG or
 * icon descriptions. Bad input is reported in two ways: Image returns an empty result, while
 * Texture::Load throws ContentError.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentValue.h"
#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

constexpr std::string_view wideSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
    "<rect width='20' height='20' fill='#ff0000'/><rect x='20' width='20' height='20' fill='#0000ff'/></svg>";

TEST(ImageTest, SvgIsDrawnAtItsOwnSizeOrAsLargeAsFits) {
    const auto own = Image::FromSvg(wideSvg);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Size(), (IVec2{40, 20}));
    EXPECT_EQ(own->At(5, 10), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(own->At(35, 10), (Pixel{0, 0, 255, 255}));

    // The picture keeps its shape inside the given box: the scale is the smaller of 100/40 and
    // 100/20, so 2.5, which gives 100 by 50. Pixel (90, 25) then comes from (36, 10) of the
    // drawing, in the blue half.
    const auto fitted = Image::FromSvg(wideSvg, {100, 100});
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->Size(), (IVec2{100, 50}));
    EXPECT_EQ(fitted->At(90, 25), (Pixel{0, 0, 255, 255}));

    EXPECT_FALSE(Image::FromSvg("not a picture"));
    EXPECT_FALSE(Image::FromSvg(""));
}

TEST(ImageTest, PngKeepsEveryPixelAndBrokenBytesGiveNothing) {
    Image image({3, 2});
    image.At(0, 0) = {255, 0, 0, 255};
    // A partly transparent pixel shows that colour and alpha come back unchanged together, which
    // opaque pixels alone would not prove.
    image.At(2, 1) = {10, 20, 30, 40};
    const auto decoded = Image::Decode(image.EncodePng());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Size(), image.Size());
    EXPECT_TRUE(std::equal(decoded->Pixels().begin(), decoded->Pixels().end(), image.Pixels().begin()));

    std::string truncated = image.EncodePng();
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(Image::Decode(truncated));
    EXPECT_FALSE(Image::Decode("hello, world"));
}

TEST(ImageTest, PasteLeavesOutWhatDoesNotFit) {
    Image target({4, 4});
    // The pasted square would cover columns 2 to 4 and rows -1 to 1, so it runs over the right
    // edge and past row 0.
    target.Paste(Image({3, 3}, {9, 9, 9, 255}), {2, -1});
    int painted = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) painted += target.At(x, y).a == 255;
    EXPECT_EQ(painted, 4);  // columns 2 and 3 of rows 0 and 1
    EXPECT_EQ(target.At(3, 1).a, 255);
    EXPECT_EQ(target.At(3, 2).a, 0);
    target.Paste(Image({3, 3}, {9, 9, 9, 255}), {9, 9});  // wholly outside
}

class TextureTest : public WorldTest {};

TEST_F(TextureTest, LoadsSvgPngAndIcons) {
    content.Write("art/test/wide.svg", wideSvg);
    Image small({2, 2}, {1, 2, 3, 255});
    content.Write("art/test/dots.png", small.EncodePng());
    content.Write("models/test-cube.json", R"({"parts": [{"box": 0.2}]})");
    content.Write("icons/test-cube.json", R"({"model": "models/test-cube", "yaw": 180, "size": 64})");

    const auto svg = Texture::Load("art/test/wide");
    EXPECT_EQ(svg->Size(), (IVec2{40, 20}));
    EXPECT_EQ(svg->Pixels().At(35, 10), (Pixel{0, 0, 255, 255}));

    const auto png = Texture::Load("art/test/dots");
    EXPECT_EQ(png->Pixels().At(1, 1), (Pixel{1, 2, 3, 255}));
    EXPECT_EQ(png->Revision(), 0u);
    // Asking for Edit raises the revision by one, whereas the read through Pixels above left it at
    // 0.
    png->Edit().At(0, 0) = {};
    EXPECT_EQ(png->Revision(), 1u);

    const auto icon = Texture::Load("icons/test-cube");
    ASSERT_TRUE(icon->Icon());
    EXPECT_EQ(icon->Icon()->yaw, 180);
    EXPECT_EQ(icon->Size(), (IVec2{64, 64}));
    EXPECT_TRUE(icon->Pixels().IsEmpty()) << "an icon exists only on the graphics card";

    content.Write("art/test/broken.svg", "<svg");
    // The model named here exists, so the misspelt key alone must make the load fail.
    content.Write("icons/broken.json", R"({"model": "models/test-cube", "sise": 64})");
    for (const char* path : {"art/test/broken", "art/test/absent", "icons/broken"})
        EXPECT_THROW(Texture::Load(path), ContentError) << path;
}

}  // namespace
}  // namespace ink
