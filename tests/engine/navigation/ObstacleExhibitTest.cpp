#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class ObstacleExhibitTest : public WorldTest {};

TEST_F(ObstacleExhibitTest, TheShopperWalksRoundTheShelfAndStraightOnceItIsGone) {
    Instantiate(Load<Template>("exhibits/obstacle"));
    RunFrames(2);  // the surface is built when the scene starts, and the shopper sets out for its goal
    NavAgent& shopper = *FindObject("ObstacleExhibit/Shopper")->GetComponent<NavAgent>();
    const Animator& animator = *shopper.GetComponent<Animator>();
    ASSERT_TRUE(shopper.HasPath());
    EXPECT_GT(shopper.RemainingDistance(), 7.3f);
    EXPECT_TRUE(animator.IsPlaying("Walk"));
    float widest = 0;
    for (int frame = 0; frame < 480; ++frame) {
        RunFrames(1);
        const Vec3 at = shopper.transform().Position();
        // Its middle keeps clear of the shelf by most of the surface's agent radius.
        ASSERT_FALSE(std::abs(at.x) < 1 + 0.1f && std::abs(at.z - 5) < 0.25f + 0.1f) << at.x << " " << at.z;
        widest = std::max(widest, std::abs(at.x));
    }
    EXPECT_GT(widest, 1);
    EXPECT_NEAR(glm::distance(shopper.transform().Position(), Vec3(0, 0, 8.5f)), 0, 0.1f);
    EXPECT_EQ(animator.CurrentClip(), "Idle") << "its arrival calls for the clip";

    Destroy(*FindObject("ObstacleExhibit/Shelf"));
    RunFrames(2);
    ASSERT_TRUE(shopper.SetDestination({0, 0, 1.5f}));
    EXPECT_NEAR(shopper.RemainingDistance(), 7, 0.05f);
}

}  // namespace
}  // namespace ink
