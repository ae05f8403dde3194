/*
 * Checks how a draw list gathers shapes into batches by texture, cuts them at a clip rectangle and
 * places them with a transform. A shape that is not clipped away adds four vertices and six
 * indices here, so the counts tell which batch took it. A screen list may put a shape into an
 * earlier batch when nothing drawn since overlaps it, while a world list extends only its last
 * batch.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/image/Texture.h"
#include "engine/render/DrawList.h"

namespace ink {

namespace {

struct DrawListTest : testing::Test {
    Texture a{Image{{4, 4}}};
    Texture b{Image{{4, 4}}};
    DrawList list;

    Rect At(float x, float y, float size = 10) { return {{x, y}, {x + size, y + size}}; }

    std::vector<const Texture*> BatchTextures() const {
        std::vector<const Texture*> textures;
        for (const auto& batch : list.Batches()) textures.push_back(batch.texture);
        return textures;
    }
};

}  // namespace

TEST_F(DrawListTest, ScreenShapesJoinAnEarlierBatchUnlessSomethingBetweenOverlapsThem) {
    list.AddRect(At(0, 0), colors::white, &a);
    list.AddRect(At(20, 0), colors::white, &b);
    list.AddRect(At(40, 0), colors::white, &a);  // overlaps nothing of b: joins the first batch
    list.AddRoundedRect({.rect = At(60, 0), .color = colors::red, .radius = 3});  // no texture: joins any batch
    EXPECT_EQ(BatchTextures(), (std::vector<const Texture*>{&a, &b}));

    list.AddRect(At(25, 5), colors::white, &a);  // on top of b's shape: must come after it
    EXPECT_EQ(BatchTextures(), (std::vector<const Texture*>{&a, &b, &a}));
    EXPECT_EQ(list.Batches()[0].indices.size(), 2u * 6);
    EXPECT_EQ(list.Batches()[1].indices.size(), 2u * 6) << "the plain shape went into the latest batch";
    // Five shapes were added: two in each of the first two batches and one in the third.
    EXPECT_EQ(list.Vertices().size(), 5u * 4);
}

TEST_F(DrawListTest, WorldShapesKeepTheirOrderAndJoinOnlyTheLastBatch) {
    DrawList world(DrawList::Space::World);
    world.AddRect(At(0, 0), colors::white, &a);
    world.AddRect(At(20, 0), colors::white, &b);
    // In a screen list this one would join the first batch, as it overlaps nothing of b; here it
    // must open a third.
    world.AddRect(At(40, 0), colors::white, &a);
    world.AddRect(At(60, 0), colors::white);
    ASSERT_EQ(world.Batches().size(), 3u);
    EXPECT_EQ(world.Batches()[2].texture, &a);
    EXPECT_EQ(world.Batches()[2].indices.size(), 2u * 6);
}

TEST_F(DrawListTest, ClippingCutsShapesWithoutSplittingTheirBatch) {
    list.SetClip(Rect{{0, 0}, {15, 100}});
    list.AddRect(At(10, 0), colors::white, &a, {{0, 0}, {1, 1}});  // half inside
    list.AddRect(At(30, 0), colors::white, &a);                    // wholly outside: gone
    list.AddRoundedRect({.rect = At(0, 20), .color = colors::red, .radius = 4});
    ASSERT_EQ(list.Batches().size(), 1u);
    // Uncut, the first rectangle would reach 20, and the rounded one ends at 10, so 15 can only
    // come from the cut.
    EXPECT_EQ(list.Batches()[0].area.max.x, 15);

    // The cut keeps the picture where it was: at x = 15 the texture is half way across.
    float rightmostU = 0, boxX = -1;
    for (const DrawList::Vertex& vertex : list.Vertices().subspan(0, 4)) {
        EXPECT_LE(vertex.position.x, 15);
        if (vertex.position.x == 15) {
            rightmostU = vertex.uv.x;
            boxX = vertex.box.x;
        }
    }
    // The rectangle runs from 10 to 20, so the cut lies (15 - 10) / 10 = 0.5 across. Its centre is
    // also at 15, which makes the box offset 0; the starting value of -1 fails the check if no
    // vertex lies on the cut.
    EXPECT_FLOAT_EQ(rightmostU, 0.5f);
    EXPECT_FLOAT_EQ(boxX, 0) << "the rounded shape's distance still measures from the whole rectangle's centre";

    list.Clear();
    list.AddRect(At(30, 0), colors::white);
    EXPECT_EQ(list.Batches().size(), 1u) << "Clear lifts the clip";
}

TEST_F(DrawListTest, TheTransformPlacesShapesAndSoftEdgesReachBeyondTheRectangle) {
    list.SetTransform(glm::translate(Mat4{1}, Vec3{100, 50, 0}));
    list.AddRoundedRect({.rect = At(0, 0), .color = colors::white, .softness = 4, .bottomColor = colors::black});
    const auto vertices = list.Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].position, Vec3(98, 48, 0)) << "half the softness outside";
    EXPECT_EQ(vertices[2].position, Vec3(112, 62, 0));
    // This corner lies 2 outside the 10 by 10 rectangle, so it is 5 + 2 = 7 from the centre on
    // each axis. The last two numbers are the half size, which the softness leaves alone.
    EXPECT_EQ(vertices[0].box, Vec4(-7, -7, 5, 5));
    EXPECT_EQ(vertices[0].color, Vec4(0, 0, 0, 1)) << "the gradient's bottom";
    EXPECT_EQ(vertices[3].color, Vec4(1, 1, 1, 1));
}

}  // namespace ink
