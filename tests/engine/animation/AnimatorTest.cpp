/*
 * Checks how keyframed clips are parsed and sampled, and how an animator plays, fades, queues and
 * stops them. The first two tests work on clips alone, parsed from inline JSON; the others share a
 * fixture that writes four clips into test content and spawns a box whose lid they move. Those
 * tests give the animator an order, step the world by a number of frames and then read the lid's
 * transform, the clip weights or the recorded events. A frame lasts 1/60 s, so the expected values
 * follow from frame counts: 15 frames are 0.25 s.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentValue.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(AnimationClip, BrokenClipsNameTheFileAndTheKey) {
    struct Case {
        const char* json;
        const char* complaint;
    };
    // Each text is paired with a part of the message it must cause. The first has keys that run
    // from 0.5 s back to 0.2 s; the third has a key at 0.5 s in a clip 0.1 s long; the fifth has
    // an event at 2 s although the last key lies at 1 s.
    const Case cases[] = {
        {R"({"tracks": {"Arm": {"rotation": [[0.5, [0, 0, 0]], [0.2, [10, 0, 0]]]}}})", "forward in time"},
        {R"({"tracks": {"Arm": {"turn": [[0, [0, 0, 0]]]}}})", "turn"},
        {R"({"length": 0.1, "tracks": {"Arm": {"scale": [[0.5, 1]]}}})", "length"},
        {R"({"tracks": {"Arm": {"position": [[0, 1, 2, 3]]}}})", "[seconds, value]"},
        {R"({"events": [[2, "Step"]], "tracks": {"Arm": {"scale": [[1, 1]]}}})", "outside"},
        {R"({"looping": true})", "looping"},
    };
    for (const Case& broken : cases) {
        try {
            // Parse has to throw here: the statement after it runs only if the clip was accepted.
            AnimationClip::Parse(broken.json, "animations/broken");
            ADD_FAILURE() << broken.json << " was accepted";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr("animations/broken")) << broken.json;
            EXPECT_THAT(error.what(), HasSubstr(broken.complaint)) << broken.json;
        }
    }
}

TEST(AnimationClip, SamplesBetweenKeysAndRoundTheLoop) {
    // Without smoothing, values run straight between keys. The last key lies at 0.5 s in a loop of
    // 1 s, so the second half leads back to the first key: at 0.75 s the position is halfway from
    // 2 to 0.
    const auto clip = AnimationClip::Parse(R"({
        "loop": true, "length": 1, "smooth": false,
        "tracks": {"Arm": {"position": [[0, [0, 0, 0]], [0.5, [2, 0, 0]]], "rotation": [[0, [0, 0, 0]], [0.5, [0, 90, 0]]]}}
    })",
                                           "animations/person/Sitting Idle");
    EXPECT_EQ(clip->Name(), "Sitting Idle");
    const AnimationClip::Track& arm = clip->Tracks().front();
    // The last argument is the value to use when a channel has no keys. 9 lies outside the keyed
    // range, so a fallback taken by mistake would show.
    EXPECT_FLOAT_EQ(clip->Sample(arm.position, 0.25f, Vec3{9}).x, 1);
    EXPECT_FLOAT_EQ(clip->Sample(arm.position, 0.75f, Vec3{9}).x, 1);  // on its way back to the first key
    EXPECT_FLOAT_EQ(clip->Sample(arm.scale, 0.3f, Vec3{9}).x, 9);      // no keys: the rest pose
    EXPECT_NEAR(ToEuler(clip->Sample(arm.rotation, 0.25f, noRotation)).y, 45, 0.01);

    const auto eased = AnimationClip::Parse(R"({"tracks": {".": {"scale": [[0, 0], [1, 1]]}}})", "animations/eased");
    const AnimationClip::Track& self = eased->Tracks().front();
    // Smoothing applies unless a clip turns it off: a quarter of the way gives 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625, not 0.25.
    EXPECT_FLOAT_EQ(eased->Sample(self.scale, 0.25f, Vec3{1}).y, 0.15625f);
    EXPECT_FLOAT_EQ(eased->Sample(self.scale, 1, Vec3{0}).y, 1);  // a clip that does not loop holds its last key
}

/// A box whose lid is moved by clips: "Up" and "Side" hold a pose, "Open" lifts the lid over half a second.
class AnimatorTest : public WorldTest {
protected:
    // The clip files are written before the spawn because the Animator component refers to them by
    // path.
    AnimatorTest() {
        content.Write(
            "animations/box/Up.json",
            R"({"loop": true, "tracks": {"Lid": {"position": [[0, [0, 1, 0]]], "rotation": [[0, [0, 0, 0]]]}}})");
        content.Write(
            "animations/box/Side.json",
            R"({"loop": true, "tracks": {"Lid": {"position": [[0, [1, 0, 0]]], "rotation": [[0, [0, 90, 0]]]}}})");
        // Rises 0.5 in 0.5 s without smoothing, so the lid's height equals the seconds played.
        // Several tests below count on that.
        content.Write("animations/box/Open.json", R"({
            "smooth": false, "events": [[0.25, "Creak"], [0.5, "Thud"]],
            "tracks": {"Lid": {"position": [[0, [0, 0, 0]], [0.5, [0, 0.5, 0]]]}}
        })");
        // The box has no Handle, so this clip also serves the test for missing parts. Its event at
        // 0 s is raised at the start and again when the clip wraps after 0.5 s.
        content.Write("animations/box/Spin.json", R"({
            "loop": true, "length": 0.5, "events": [[0, "Round"]],
            "tracks": {"Lid": {"rotation": [[0, [0, 0, 0]], [0.25, [0, 180, 0]]]}, "Handle": {"scale": [[0, 2]]}}
        })");
        box = &Spawn(R"({"name": "Box", "components": {"Animator": {
                            "clips": ["animations/box/Up", "animations/box/Side", "animations/box/Open", "animations/box/Spin"],
                            "play": "Up"}},
                         "children": [{"name": "Lid", "scale": 3}]})");
        animator = box->GetComponent<Animator>();
        lid = box->transform().Find("Lid");
        // The name arrives as a view; the vector stores a string of its own, which can be compared
        // after the callback has returned.
        animator->EventReached.Subscribe(this, [this](std::string_view name) { events.emplace_back(name); });
    }

    Vec3 LidAt() const { return lid->LocalPosition(); }

    Ref<SceneObject> box;
    Ref<Animator> animator;
    Ref<Transform> lid;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, PlaysItsDefaultClipAndListsItsClipsInOrder) {
    RunFrames(1);
    EXPECT_EQ(LidAt(), Vec3(0, 1, 0));
    EXPECT_EQ(lid->LocalScale(), Vec3{3});  // no clip moves the scale: it keeps the authored one
    EXPECT_TRUE(animator->IsPlaying("Up"));
    EXPECT_THAT(animator->ClipNames(), ElementsAre("Up", "Side", "Open", "Spin"));
}

TEST_F(AnimatorTest, CrossFadeMovesWeightsInAStraightLineAndBlendsThePoses) {
    RunFrames(1);
    animator->CrossFade("Side", 0.5f);
    // 15 frames are half of the 0.5 s fade, so both weights are 0.5 and the lid lies midway
    // between (0, 1, 0) and (1, 0, 0), turned by half of 90 degrees.
    RunFrames(15);
    EXPECT_NEAR(animator->Weight("Up"), 0.5f, 1e-4);
    EXPECT_NEAR(animator->Weight("Side"), 0.5f, 1e-4);
    EXPECT_LT(Distance(LidAt(), {0.5f, 0.5f, 0}), 1e-4);
    EXPECT_NEAR(lid->LocalEulerAngles().y, 45, 0.01);
    EXPECT_TRUE(animator->IsPlaying("Side"));
    EXPECT_FALSE(animator->IsPlaying("Up"));

    // Halfway, back again: each weight goes on from where it was.
    animator->CrossFade("Up", 0.25f);
    // 6 frames are 0.1 s, or 0.4 of the new fade. The weight covers that share of its remaining
    // way from 0.5 to 1, reaching 0.7; ten more frames pass the end at 0.25 s.
    RunFrames(6);
    EXPECT_NEAR(animator->Weight("Up"), 0.5f + 0.5f * 0.4f, 1e-4);
    RunFrames(10);
    EXPECT_EQ(animator->Weight("Side"), 0);
    EXPECT_EQ(LidAt(), Vec3(0, 1, 0));
}

TEST_F(AnimatorTest, FadesStartedFrameAfterFrameMoveThePoseSmoothlyAndStillEnd) {
    // A character told to walk and to stand by turns: every frame a new fade begins before the last one is done.
    RunFrames(1);
    Vec3 before = LidAt();
    float widest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        animator->CrossFade(frame % 2 ? "Up" : "Side", 0.25f);
        RunFrames(1);
        // Keeps the lid's largest step within one frame. A fade of 0.25 s takes 15 frames, so a
        // steady one moves the lid by 1.414 / 15 = 0.094 at most, just under the limit checked
        // below.
        widest = std::max(widest, Distance(LidAt(), before));
        before = LidAt();
    }
    // A weight moves by a fifteenth of the whole at most, and the two poses lie 1.4 m apart.
    EXPECT_LT(widest, 0.1f);

    animator->CrossFade("Side", 0.25f);
    // One frame more than the fade takes, so that the pose and the weight can be compared exactly.
    RunFrames(16);
    EXPECT_EQ(LidAt(), Vec3(1, 0, 0));
    EXPECT_FALSE(animator->IsPlaying("Up"));
    EXPECT_EQ(animator->Weight("Side"), 1);
}

TEST_F(AnimatorTest, ClipsEndHoldingTheirLastPoseAndAnnounceTheirEvents) {
    animator->Play("Open");
    // 16 frames are 0.267 s: past the event at 0.25 s, short of the one at 0.5 s.
    RunFrames(16);
    EXPECT_NEAR(LidAt().y, 16 / 60.0f, 1e-4);
    EXPECT_THAT(events, ElementsAre("Creak"));
    RunFrames(30);
    EXPECT_EQ(LidAt(), Vec3(0, 0.5f, 0));
    EXPECT_FALSE(animator->IsPlaying("Open"));
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_THAT(events, ElementsAre("Creak", "Thud"));

    // Playing it again starts it over; a cross-fade to the clip that plays already does not.
    animator->Play("Spin");
    // 40 frames are 0.667 s, so the event at 0 s has been raised at the start and at the wrap. The
    // ten frames after the cross-fade end at 0.833 s, before the next wrap; a restart would have
    // added a third "Round".
    RunFrames(40);
    animator->CrossFade("Spin", 0.2f);
    RunFrames(10);
    EXPECT_THAT(events, ElementsAre("Creak", "Thud", "Round", "Round"));
}

TEST_F(AnimatorTest, WhatNoPlayingClipMovesIsLeftToTweens) {
    RunFrames(1);
    animator->CrossFade("Open", 0.1f);  // it moves the lid but does not turn it
    TweenLocalRotate(*lid, Vec3{0, 60, 0}, 0.2f).SetDelay(0.2f);
    // 0.167 s: the fade is over but the tween still waits out its delay of 0.2 s, so the lid is
    // not turned yet.
    RunFrames(10);
    EXPECT_NEAR(lid->LocalEulerAngles().y, 0, 1e-3);
    // At 0.667 s in all, both the tween, done at 0.4 s, and the clip, done at 0.5 s, have
    // finished.
    RunSeconds(0.5f);
    EXPECT_NEAR(lid->LocalEulerAngles().y, 60, 1e-3);
    EXPECT_EQ(LidAt(), Vec3(0, 0.5f, 0));
}

TEST_F(AnimatorTest, QueuedCrossFadeWaitsForTheEndOfTheClipOrOfItsLoop) {
    animator->Play("Open");
    animator->CrossFadeQueued("Up", 0.1f);
    // The clip ends at frame 30. A fade begun its own length of 6 frames ahead would already show
    // at frame 27, so a weight of 0 proves that it waits for the end; at frame 33 it is under way.
    RunFrames(27);
    EXPECT_TRUE(animator->IsPlaying("Open"));
    EXPECT_EQ(animator->Weight("Up"), 0);
    RunFrames(6);
    EXPECT_TRUE(animator->IsPlaying("Up"));
    EXPECT_GT(animator->Weight("Up"), 0);
    EXPECT_LT(animator->Weight("Up"), 1);

    animator->Play("Spin");
    RunFrames(10);
    animator->CrossFadeQueued("Side", 0.1f);
    // Frame 25 of a loop of 30, so the clip still plays; twelve frames later the wrap has passed
    // and the queued clip has taken over.
    RunFrames(15);
    EXPECT_TRUE(animator->IsPlaying("Spin"));
    RunFrames(12);
    EXPECT_TRUE(animator->IsPlaying("Side"));

    // A plain cross-fade drops the queue.
    animator->Play("Open");
    animator->CrossFadeQueued("Up", 0.1f);
    animator->CrossFade("Side", 0.1f);
    RunSeconds(1);
    EXPECT_TRUE(animator->IsPlaying("Side"));
}

TEST_F(AnimatorTest, StopHoldsThePoseAndAFadeLeavesItSmoothly) {
    animator->Play("Open");
    RunFrames(15);
    animator->Stop();
    RunFrames(15);
    EXPECT_NEAR(LidAt().y, 0.25f, 1e-4);
    animator->CrossFade("Up", 0.5f);
    // Half of the fade takes the lid from the held 0.25 halfway to 1, which is 0.625. A fade that
    // ignored the held pose would miss this value.
    RunFrames(15);
    EXPECT_NEAR(LidAt().y, 0.625f, 1e-4);
    animator->Stop();
    animator->PlayDefault();
    RunFrames(1);
    EXPECT_EQ(LidAt(), Vec3(0, 1, 0));
}

TEST_F(AnimatorTest, SpeedsTimeScaleAndDisablingPaceTheClip) {
    // The two speeds multiply: 2 * 0.5 = 1, so the clip runs at its normal pace and 15 frames
    // raise the lid by 0.25.
    animator->speed = 2;
    animator->SetClipSpeed("Open", 0.5f);
    animator->Play("Open");
    RunFrames(15);
    EXPECT_NEAR(LidAt().y, 0.25f, 1e-4);
    Time::SetScale(2);
    // At a time scale of 2, four frames count as eight.
    RunFrames(4);
    EXPECT_NEAR(LidAt().y, 0.25f + 8 / 60.0f, 1e-4);
    Time::SetScale(1);
    animator->SetEnabled(false);
    // Frames spent disabled do not advance the clip: only the single frame after enabling adds to
    // the eight, which makes nine.
    RunFrames(10);
    animator->SetEnabled(true);
    RunFrames(1);
    EXPECT_NEAR(LidAt().y, 0.25f + 9 / 60.0f, 1e-4);
}

TEST_F(AnimatorTest, UnknownClipsAndMissingPartsAreReportedAndHarmless) {
    LogCapture log;
    // Asked for in code, an unknown clip is only logged. Named in content as the clip to play, it
    // makes the spawn throw, as the end of this test checks.
    animator->CrossFade("Dance", 0.2f);
    animator->Play("Spin");  // it has a track for a handle that the box lacks
    RunFrames(10);
    EXPECT_TRUE(animator->IsPlaying("Spin"));
    EXPECT_THAT(log.lines, testing::Contains(HasSubstr("Dance")));
    EXPECT_THAT(log.lines, testing::Contains(HasSubstr("Handle")));

    EXPECT_THAT([this] { Spawn(R"({"components": {"Animator": {"clips": ["animations/box/Up"], "play": "Side"}}})"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("Side")));
}

TEST_F(AnimatorTest, DestroyingTheAnimatedPartsOrTheAnimatorMidClipIsSafe) {
    animator->Play("Spin");
    RunFrames(5);
    // The playing clip has a track for the lid, so the animator must cope with losing its target
    // midway.
    Destroy(lid->object());
    RunFrames(5);
    EXPECT_TRUE(animator->IsPlaying("Spin"));
    Destroy(*animator);
    RunFrames(5);
    // The handle turns false once its component has been destroyed.
    EXPECT_FALSE(animator);
}

}  // namespace
}  // namespace ink
