/*
 * Checks the game's own person templates rather than made-up test content. One test instantiates
 * the four variants and inspects their models, triangle counts, clip lists and logs; another plays
 * clips frame by frame and measures how far the soles stray from the floor at height 0. The last
 * checks that an exhibit starts walking by itself.
 */
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/model/Model.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// The person of the game's content, in each of its colours, with its clips.
class PersonTest : public WorldTest {
protected:
    static SceneObject& Make(const std::string& variant) {
        return Instantiate(Load<Template>("templates/people/" + variant));
    }

    /// The height of the lowest point of a shoe's sole, from the heel to the toe.
    static float SoleHeight(const SceneObject& person, const char* knee) {
        // Both points are given in the shin's space and turned into world space. When the shin
        // tilts, either heel or toe may be the lower one, so the minimum is taken. The path must
        // exist, since the result of Find is dereferenced.
        const Transform& shin = *person.transform().Find(knee);
        return std::min(shin.TransformPoint({0, -0.448f, -0.08f}).y, shin.TransformPoint({0, -0.448f, 0.17f}).y);
    }
};

TEST_F(PersonTest, EveryVariantIsWholeAndNearItsTriangleBudget) {
    for (const char* variant : {"person", "person-b", "person-c", "person-d"}) {
        LogCapture log;
        SceneObject& person = Make(variant);
        int triangles = 0;
        for (const MeshRenderer* piece : person.GetComponentsInChildren<MeshRenderer>()) {
            // An assertion rather than an expectation: it ends the test before the next line would
            // use a model that is not there.
            ASSERT_TRUE(piece->GetModel()) << variant << " " << piece->object().Path();
            triangles += piece->GetModel()->TriangleCount();
        }
        EXPECT_GT(triangles, 1500) << variant;
        EXPECT_LT(triangles, 2800) << variant;
        const auto* animator = person.GetComponent<Animator>();
        EXPECT_THAT(animator->ClipNames(),
                    testing::ElementsAre("Walk", "Idle", "Reach", "Give", "Sitting Idle", "Wave"));
        EXPECT_THAT(log.lines, testing::IsEmpty()) << variant;
    }
}

TEST_F(PersonTest, ClipsKeepTheFeetOnTheFloor) {
    LogCapture log;
    SceneObject& person = Make("person");
    auto* animator = person.GetComponent<Animator>();
    for (const char* clip : {"Idle", "Walk", "Sitting Idle"}) {
        animator->Play(clip);
        float lowest = 1;
        float highestStance = -1;  // of the lower foot, frame by frame
        for (int frame = 0; frame < 120; ++frame) {
            RunFrames(1);
            const float left = SoleHeight(person, "Hips/HipL/KneeL");
            const float right = SoleHeight(person, "Hips/HipR/KneeR");
            lowest = std::min({lowest, left, right});
            // The lower foot is the one that should carry the body. With soles at 0.00 and 0.12 in
            // mid-step the frame counts as 0.00; with both at 0.05 the person floats, and the
            // limit of 0.04 is broken.
            highestStance = std::max(highestStance, std::min(left, right));
        }
        EXPECT_GT(lowest, -0.03f) << clip;
        EXPECT_LT(highestStance, 0.04f) << clip;
    }
    animator->CrossFade("Wave", 0.2f);
    // Wave does not loop, so after 3 s nothing plays any more.
    RunSeconds(3);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_THAT(log.lines, testing::IsEmpty());
}

TEST_F(PersonTest, TheWalkerExhibitWalks) {
    SceneObject& walker = Instantiate(Load<Template>("exhibits/walker"));
    RunFrames(1);
    EXPECT_TRUE(walker.GetComponent<Animator>()->IsPlaying("Walk"));
}

}  // namespace
}  // namespace ink
