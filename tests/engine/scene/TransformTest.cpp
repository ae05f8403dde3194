/*
 * Checks the geometry of the scene tree: how Euler angles turn into rotations and back, how a
 * transform's local values and its parent's give the world pose, and how names and activity follow
 * the tree. Vectors are mostly compared within a small distance, since rotations leave rounding
 * errors. Decimal rounding is tested at the end and needs no world.
 */
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_LT(Distance(actual, expected), 1e-4f) << what << ": " << actual.x << ", " << actual.y << ", " << actual.z;
}

class TransformTest : public WorldTest {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return SceneObject::Create(name, parent).transform();
    }
};

TEST(Euler, AnglesReadBackInZeroTo360AndPositivePitchLooksDown) {
    const struct {
        Vec3 in;
        Vec3 out;
    } cases[] = {
        {{0, 350, 0}, {0, 350, 0}},   {{-30, 0, 0}, {330, 0, 0}}, {{10, 20, 30}, {10, 20, 30}},
        {{0, -90, 45}, {0, 270, 45}}, {{90, 40, 0}, {90, 40, 0}},
    };
    // Angles come back in 0 to 360, so -30 reads as 330. At pitch 90 yaw and roll turn about the
    // same axis; the turn is expected back as yaw, with roll 0.
    for (const auto& [in, out] : cases) ExpectNear(ToEuler(FromEuler(in)), out, "euler");
    ExpectNear(FromEuler({30, 0, 0}) * worldForward, {0, -0.5f, std::sqrt(3.0f) / 2}, "pitch");
    ExpectNear(FromEuler({0, 90, 0}) * worldForward, worldRight, "yaw");
    // Roll first, then pitch about the world's right, then yaw about the world's up.
    ExpectNear(FromEuler({30, 90, 0}) * worldForward, {std::sqrt(3.0f) / 2, -0.5f, 0}, "pitch, then yaw");
    // Roll turns right into up, and yaw about up leaves it there. Yaw first would give backward,
    // which a roll about forward cannot move.
    ExpectNear(FromEuler({0, 90, 90}) * worldRight, worldUp, "roll before yaw");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vec3{2});
    Transform& other = Make("Other");
    other.SetLocalPosition({-4, 0, 1});
    other.SetLocalEulerAngles({0, 0, 30});

    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    const Vec3 position = child.Position();
    // The local (1, 0, 0) is scaled to (2, 0, 0), turned by the yaw of 90 to (0, 0, -2) and moved
    // by (1, 2, 3).
    ExpectNear(position, {1, 2, 1}, "below the turned parent");
    const Vec3 forward = child.Forward();

    child.SetParent(&other);
    ExpectNear(child.Position(), position, "position kept");
    ExpectNear(child.Forward(), forward, "rotation kept");
    ExpectNear(child.Scale(), Vec3{2}, "scale kept");
    EXPECT_EQ(other.Children().back(), &child);
    EXPECT_TRUE(parent.Children().empty());

    // With false the local values stay as they are and the world pose may jump; without a parent
    // the two are the same.
    child.SetParent(nullptr, false);
    EXPECT_EQ(child.Position(), child.LocalPosition());
    EXPECT_EQ(SceneRoots().back(), &child);
    EXPECT_THROW(parent.SetParent(&parent), std::logic_error);
}

TEST_F(TransformTest, ZeroScaleMakesNoNaN) {
    Transform& flat = Make("Flat");
    flat.SetLocalScale({1, 0, 1});
    flat.SetPosition({0, 5, 0});
    Transform& child = Make("Child", &flat);
    child.SetPosition({1, 2, 3});
    child.SetParent(nullptr);
    child.SetParent(&flat);
    const Vec3 local = flat.InverseTransformPoint({1, 7, 3});
    // The offset 7 - 5 = 2 would be divided by the scale 0; that axis gives 0 instead of infinity.
    EXPECT_EQ(local.y, 0);
    for (const Vec3 value : {child.Position(), child.LocalPosition(), child.Scale(), child.LocalScale(), local}) {
        EXPECT_FALSE(glm::any(glm::isnan(value)));
    }
}

TEST_F(TransformTest, FindWalksNamesAndActivityFollowsTheParent) {
    Transform& root = Make("Root");
    Transform& head = Make("Head", &root);
    Transform& camera = Make("Camera", &head);
    EXPECT_EQ(root.Find("Head/Camera"), &camera);
    EXPECT_EQ(root.Find("Head/Nothing"), nullptr);
    // The search may begin below a root: Head is a child here. Path(), in contrast, names the root
    // as well.
    EXPECT_EQ(FindObject("Head/Camera"), &camera.object());
    EXPECT_EQ(camera.object().Path(), "Root/Head/Camera");

    root.object().SetActive(false);
    EXPECT_FALSE(camera.object().IsActive());
    EXPECT_TRUE(camera.object().IsActiveSelf());
    camera.SetParent(nullptr);
    // The camera's own flag stayed on, so leaving the inactive root is enough to make it active
    // again.
    EXPECT_TRUE(camera.object().IsActive());
    camera.SetSiblingIndex(0);
    EXPECT_EQ(SceneRoots().front(), &camera);
}

}  // namespace
}  // namespace ink

namespace ink {
namespace {

TEST(Rounding, TiesGoToEvenOnTheDecimalThatWasMeant) {
    const struct {
        float value;
        int decimals;
        float rounded;
    } cases[] = {
        {0.125f, 2, 0.12f}, {0.135f, 2, 0.14f}, {2.675f, 2, 2.68f}, {-2.5f, 0, -2},  {3.5f, 0, 4},
        {1234.5f, 0, 1234}, {0.0049f, 2, 0},    {1e-9f, 2, 0},      {17.3f, -1, 20}, {1, 2, 1},
    };
    // 2.675f is stored slightly below 2.675, so rounding the binary value would give 2.67. Taken
    // as the decimal 2.675 it is a tie, and the even digit gives 2.68. Decimals of -1 round to
    // tens.
    for (const auto& [value, decimals, rounded] : cases) EXPECT_EQ(RoundTo(value, decimals), rounded) << value;
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-3.5f), -4);
    EXPECT_EQ(RoundToInt(NAN), 0);
    EXPECT_EQ(RoundToInt(1e20f), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace ink
