#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/OcclusionBuffer.h"

namespace ink {

namespace {

struct Wall {
    Vec3 center;
    Vec3 size;
    float yaw = 0;  // degrees about y
    bool mirrored = false;
};

struct Case {
    const char* name;
    std::vector<Wall> walls;
    Bounds tested;
    bool hidden;
};

/// A camera at the origin looking along +z, as the game's, 60 degrees high on a 16:9 screen.
Mat4 ViewAlongZ(bool orthographic = false) {
    const Mat4 view = glm::lookAtLH(Vec3{0}, Vec3{0, 0, 1}, Vec3{0, 1, 0});
    const float aspect = 16.0f / 9.0f;
    const Mat4 projection = orthographic ? glm::orthoLH_NO(-4 * aspect, 4 * aspect, -4.0f, 4.0f, 0.05f, 300.0f)
                                         : glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.05f, 300.0f);
    return projection * view;
}

/// The distance to the side at `depth` that meets the buffer's cell column at `cellX` (of 256, the middle at 128).
float AtCell(float cellX, float depth) {
    return (cellX / 256 * 2 - 1) * std::tan(glm::radians(30.0f)) * 16 / 9 * depth;
}

bool Hidden(const Case& test, bool orthographic = false) {
    OcclusionBuffer buffer;
    buffer.Reset(ViewAlongZ(orthographic), {256, 144});
    for (const Wall& wall : test.walls) {
        const Mat4 place = glm::rotate(glm::translate(Mat4{1}, wall.center), glm::radians(wall.yaw), Vec3{0, 1, 0});
        buffer.AddBox({Vec3{0}, wall.size * 0.5f}, place);
    }
    return buffer.Hides(test.tested);
}

}  // namespace

// A wall 2 m wide and high stands 5 m ahead, its face at 4.95 m: at 8 m its shadow ends 1.616 m to the side, and a
// cell of the buffer is 6.4 cm wide there.
TEST(OcclusionBufferTest, HidesOnlyWhatLiesWhollyBehindItsBoxes) {
    const Wall wall{{0, 0, 5}, {2, 2, 0.1f}};
    const Vec3 sheet{0.125f, 0.125f, 0.005f};  // half sizes of a thin square facing the camera
    const Case cases[] = {
        {"wholly behind the wall", {wall}, {{0, 0, 8}, Vec3{0.25f}}, true},
        {"in front of the wall", {wall}, {{0, 0, 3}, Vec3{0.15f}}, false},
        {"in the wall's plane", {wall}, {{0, 0, 5}, Vec3{0.1f}}, false},
        {"behind, reaching past the edge by a cell and a half", {wall}, {{1.586f, 0, 8}, sheet}, false},
        {"behind, reaching past the edge by a third of a cell", {wall}, {{1.512f, 0, 8}, sheet}, false},
        {"behind, two cells within the edge", {wall}, {{1.3f, 0, 8}, sheet}, true},
        {"behind two walls that meet, neither hiding it alone",
         {{{-0.5f, 0, 5}, {1, 2, 0.1f}}, {{0.5f, 0, 5}, {1, 2, 0.1f}}},
         {{0, 0, 8}, Vec3{0.25f}},
         true},
        {"seen through a gap between two walls",
         {{{-0.55f, 0, 5}, {0.9f, 2, 0.1f}}, {{0.55f, 0, 5}, {0.9f, 2, 0.1f}}},
         {{0, 0, 8}, Vec3{0.05f}},
         false},
        {"behind a wall turned half about", {{{0, 0, 5}, {3, 2, 0.1f}, 45}}, {{0, 0, 9}, Vec3{0.15f}}, true},
        {"inside a solid block, behind its front", {{{0, 0, 6}, {2, 2, 2}}}, {{0, 0, 6}, Vec3{0.1f}}, true},
        {"inside a mirrored block", {{{0, 0, 6}, {2, 2, 2}, 0, true}}, {{0, 0, 6}, Vec3{0.1f}}, true},
        {"behind a wall seen edge on", {{{0, 0, 8}, {0.01f, 2, 6}}}, {{0, 0, 14}, Vec3{0.05f}}, false},
        {"behind a box that holds the camera", {{{0, 0, 0.5f}, {2, 2, 2}}}, {{0, 0, 8}, Vec3{0.25f}}, false},
        {"reaching behind the camera", {wall}, {{0, 0, 0}, {0.1f, 0.1f, 20}}, false},
        {"with no walls at all", {}, {{0, 0, 8}, Vec3{0.25f}}, false},
        // The edge of this wall's face lies 0.7 into cell 153, whose centre it covers; the sheet reaches 0.2 further
        // within that cell.
        {"behind, reaching past the edge within a covered cell",
         {{{0, 0, 5}, {AtCell(153.7f, 4.95f) * 2, 2, 0.1f}}},
         {{AtCell(153.9f, 8 - sheet.z) - sheet.x, 0, 8}, sheet},
         false},
    };
    for (const Case& test : cases) EXPECT_EQ(Hidden(test), test.hidden) << test.name;
}

TEST(OcclusionBufferTest, AnOrthographicViewHidesStraightBehind) {
    const Wall wall{{0, 0, 5}, {2, 2, 0.1f}};
    EXPECT_TRUE(Hidden({"straight behind", {wall}, {{0.7f, 0, 30}, Vec3{0.15f}}, true}, true));
    EXPECT_FALSE(Hidden({"beside the wall's line", {wall}, {{1.1f, 0, 30}, Vec3{0.15f}}, false}, true));
}

}  // namespace ink
