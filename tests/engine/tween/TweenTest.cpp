/*
 * Checks the tween engine by moving one object and reading its pose after a counted number of
 * frames, with 60 frames to a second. Linear easing makes each expected value a simple share of
 * the way. The tests go from single tweens with delays, kills and loops to sequences, punches,
 * jumps, paths and coroutines that wait for a tween. Callbacks are tied to an owner and must not
 * run once it is gone.
 */
#include "engine/base/EnumNames.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class TweenTest : public WorldTest {
protected:
    float X() const { return pose->Position().x; }
    Tween MoveTo(float x, float seconds) { return TweenMove(*pose, {x, 0, 0}, seconds).SetEase(Ease::Linear); }

    Ref<Transform> pose = &SceneObject::Create("Mover").transform();
    int calls = 0;
    // Shared callback that lets a test count how often completion was reported.
    std::function<void()> count = [this] { ++calls; };
};

TEST(Ease, EveryCurveMeetsItsEndsWithoutAJump) {
    // The range ends at InOutBounce, so an ease placed after it in the enum would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        for (float t = 0; t < 1; t += 0.001f) {
            // Steps of 0.001 may differ by at most 0.03, which leaves room for steep curves but
            // not for a break between two pieces.
            ASSERT_NEAR(Eased(ease, t), Eased(ease, t + 0.001f), 0.03f) << EnumName(ease) << " at " << t;
        }
    }
    EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1);
}

TEST_F(TweenTest, StartsFromTheValueAfterItsDelayAndCompletesOnceOnTime) {
    MoveTo(10, 0.5f).SetDelay(0.5f).OnComplete(this, count);
    RunFrames(20);
    // Still within the 30 frames of delay, so the tween must start from 4 and not from the
    // position at its creation. Deactivating the object must not stop it.
    pose->SetPosition({4, 0, 0});
    pose->object().SetActive(false);
    RunFrames(25);
    // 45 frames less 30 of delay is half of the movement: 4 + (10 - 4) / 2 = 7.
    EXPECT_NEAR(X(), 7, 1e-3);
    RunFrames(15);
    EXPECT_EQ(X(), 10);
    EXPECT_FALSE(IsTweening(*pose));
    RunFrames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CallsNothingWhenKilledOrWhenTargetOrOwnerIsGone) {
    MoveTo(6, 1).OnComplete(this, count);
    RunFrames(30);
    KillTweens(*pose);
    RunFrames(60);
    // A kill leaves the value where it was after half the time, 3 of 6, without jumping to the
    // end.
    EXPECT_NEAR(X(), 3, 1e-3);

    auto owner = std::make_unique<Trackable>();
    MoveTo(0, 0.1f).OnComplete(owner.get(), count);
    // Losing the owner silences the callback only; the movement still runs to its end.
    owner.reset();
    RunFrames(10);
    EXPECT_EQ(X(), 0);

    const Tween orphan = MoveTo(5, 0.1f).OnComplete(this, count);
    Destroy(pose->object());
    RunFrames(10);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, YoyoReturnsAndOnlyUnscaledTweensIgnoreTheTimeScale) {
    Time::SetScale(0);
    float real = 0;
    // Takes 6 frames of real time, so it is done within the 10 frames during which the other tween
    // stands still.
    TweenValue(*this, 0.0f, 2.0f, 0.1f, [&](float value) { real = value; }).SetUnscaled();
    const Tween swing = MoveTo(6, 1).SetLoops(2, LoopType::Yoyo);
    RunFrames(10);
    EXPECT_EQ(real, 2);
    EXPECT_EQ(X(), 0);

    Time::SetScale(10);
    RunFrames(8);
    // 8 frames at tenfold speed are 1.33 seconds: one second out to 6, then a third of the way
    // back, 6 - 2 = 4.
    EXPECT_NEAR(X(), 4, 1e-3);
    RunFrames(4);
    EXPECT_EQ(X(), 0);
    EXPECT_FALSE(swing.IsActive());
}

TEST_F(TweenTest, SequencePlaysItsPartsInOrderInEveryLoop) {
    std::vector<float> seen;
    // One loop lasts 1.5 seconds, or 90 frames: to 2 with the scaling alongside, a pause, then to
    // 8 and the callback. The completion callback waits for both loops.
    Sequence(*pose)
        .Append(MoveTo(2, 0.5f))
        .Join(TweenScale(*pose, Vec3{3}, 0.25f))
        .AppendInterval(0.5f)
        .Append(MoveTo(8, 0.5f))
        .AppendCallback(this, [&] { seen.push_back(X()); })
        .SetLoops(2)
        .OnComplete(this, count);
    RunFrames(15);
    EXPECT_EQ(pose->LocalScale().x, 3);
    RunFrames(60);
    // 75 frames are 1.25 seconds, halfway from 2 to 8.
    EXPECT_NEAR(X(), 5, 1e-3);
    RunFrames(30);
    // 105 frames are 0.25 seconds into the second loop, which starts again from 0 and not from 8,
    // so halfway to 2 is 1.
    EXPECT_NEAR(X(), 1, 1e-3);
    RunFrames(75);
    EXPECT_THAT(seen, testing::ElementsAre(8, 8));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(IsTweening(*pose));
}

TEST_F(TweenTest, OverlappingPunchesEndOnTheOriginalScale) {
    TweenPunchScale(*pose, Vec3{0.2f}, 0.7f, 5);
    RunFrames(7);
    EXPECT_NEAR(pose->LocalScale().x, 1.2f, 0.01f);
    // Starts while the scale is at 1.2. Taking that as the resting scale would leave the object
    // enlarged for good.
    TweenPunchScale(*pose, Vec3{0.2f}, 0.7f, 5);
    RunSeconds(1);
    EXPECT_EQ(pose->LocalScale(), Vec3{1});
}

TEST_F(TweenTest, PunchesOfEachKindSettleOnTheirOwnRestingPose) {
    pose->SetLocalPosition({1, 2, 3});
    pose->SetLocalEulerAngles({0, 30, 0});
    TweenPunchPosition(*pose, {0, 0.5f, 0}, 0.7f, 5);
    TweenPunchRotation(*pose, {0, 0, 20}, 0.7f, 5);
    TweenPunchScale(*pose, Vec3{0.2f}, 0.7f, 5);
    // Seven frames bring each punch to its first peak, so the full strength shows on top of the
    // resting value, as in 2 + 0.5 = 2.5.
    RunFrames(7);
    EXPECT_NEAR(pose->LocalPosition().y, 2.5f, 0.01f);
    EXPECT_NEAR(pose->LocalEulerAngles().z, 20, 0.2f);
    EXPECT_NEAR(pose->LocalScale().x, 1.2f, 0.01f);
    TweenPunchPosition(*pose, {0, 0.5f, 0}, 0.7f, 5);  // completes the first one, the others run on
    EXPECT_EQ(pose->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(pose->LocalScale().x, 1.2f, 0.01f);
    RunSeconds(1);
    EXPECT_EQ(pose->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_LT(glm::length(pose->LocalEulerAngles() - Vec3{0, 30, 0}), 1e-3);
    EXPECT_EQ(pose->LocalScale(), Vec3{1});
}

TEST_F(TweenTest, InsertedPartsKeepTheirTimeAndCompleteEndsTheWholeSequence) {
    std::vector<float> seen;
    const Sequence sequence = Sequence(*pose)
                                  .Append(MoveTo(4, 1))
                                  .Insert(0.5f, TweenScale(*pose, Vec3{2}, 0.5f).SetEase(Ease::Linear))
                                  .InsertCallback(0.25f, this, [&] { seen.push_back(X()); })
                                  .AppendCallback(this, [&] { seen.push_back(X()); });
    sequence.OnComplete(this, count);
    RunFrames(20);
    ASSERT_EQ(seen.size(), 1u);
    // The callback runs on the first frame at or after 0.25 seconds, and a frame moves the object
    // by 4/60, about 0.067.
    EXPECT_NEAR(seen[0], 1, 0.07f);
    RunFrames(25);
    // 45 frames are 0.75 seconds, halfway through the part inserted at 0.5: 1 + 0.5 = 1.5.
    EXPECT_NEAR(pose->LocalScale().x, 1.5f, 1e-3);
    // Brings all parts to their end and still runs the callback that was due, which must see the
    // final position.
    sequence.Complete();
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(pose->LocalScale(), Vec3{2});
    EXPECT_THAT(seen, testing::ElementsAre(seen[0], 4));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, JumpsPathsAndTurnsTakeTheirRoutes) {
    TweenJump(*pose, {2, 0, 0}, 0.6f, 1, 1);
    pose->SetEulerAngles({0, 350, 0});
    TweenRotate(*pose, Vec3{0, 30, 0}, 1).SetEase(Ease::Linear);
    RunFrames(30);
    EXPECT_LT(Distance(pose->Position(), {1, 0.6f, 0}), 1e-3);
    // From 350 the short way to 30 is 40 degrees, so halfway is 370, or 10; the long way round
    // would give 190.
    EXPECT_NEAR(pose->EulerAngles().y, 10, 0.01);
    RunFrames(30);

    TweenPath(*pose, {{3, 0, 0}, {3, 0, 3}}, 1).SetEase(Ease::Linear);
    RunFrames(30);
    // The path starts at {2, 0, 0}, where the jump ended, and is 1 + 3 = 4 long. Pace follows
    // length, so half the time covers 2 units: the first leg and one unit of the second.
    EXPECT_LT(Distance(pose->Position(), {3, 0, 1}), 1e-3);
}

// The tween is taken by value, so the coroutine keeps its own copy while suspended; the counter is
// only pointed to and must outlive it.
Routine AwaitThenCount(Tween tween, int* calls) {
    co_await tween;
    ++*calls;
}

TEST_F(TweenTest, AwaitingGoesOnAfterAKillToo) {
    const Tween endless = MoveTo(1, 1).SetLoops(loopForever);
    StartTask(*this, AwaitThenCount(endless, &calls));
    RunSeconds(2);
    EXPECT_EQ(calls, 0);
    // Unlike OnComplete, which a kill skips, waiting must end here, or the coroutine would stay
    // suspended forever.
    endless.Kill();
    RunFrames(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ink
