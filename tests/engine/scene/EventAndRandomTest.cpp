/*
 * Checks how events reach their subscribers while the list of subscribers changes, and how random
 * numbers repeat. The event test records what each listener heard over several raises. The random
 * tests compare whole sequences, drawn before and after the world is started again.
 */
#include <set>

#include "engine/base/Event.h"
#include "engine/scene/Random.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;

struct Listener : Trackable {
    void Hear(int value) { heard.push_back(value); }
    std::vector<int> heard;
};

TEST(Event, RaisesOverASnapshotAndDropsGoneOwners) {
    Event<int> event;
    Listener first, late;
    auto second = std::make_unique<Listener>();
    // On the second raise the value is 2, so `late` is not subscribed twice, and unsubscribing
    // `second` again has no effect.
    event.Subscribe(&first, [&](int value) {
        first.Hear(value);
        if (value == 1) event.Subscribe(&late, &Listener::Hear);  // from the next raise on
        event.Unsubscribe(second.get());                          // already in this raise's snapshot: it is spared once
    });
    event.Subscribe(second.get(), &Listener::Hear);
    event.Raise(1);
    event.Raise(2);
    EXPECT_THAT(first.heard, ElementsAre(1, 2));
    EXPECT_THAT(second->heard, ElementsAre(1));
    EXPECT_THAT(late.heard, ElementsAre(2));

    Listener gone;
    auto doomed = std::make_unique<Listener>();
    event.Subscribe(doomed.get(), [&] { gone.Hear(0); });  // a handler may leave the arguments out
    // Raise 3 runs the doomed owner's handler first and then this one, which destroys that owner.
    // Raise 4 must skip the dead owner's handler, so `gone` holds a single 0.
    event.Subscribe(&gone, [&] { doomed.reset(); });
    event.Raise(3);
    event.Raise(4);
    EXPECT_THAT(gone.heard, ElementsAre(0));

    event.Unsubscribe(&late, &Listener::Hear);
    event.Raise(5);
    EXPECT_THAT(late.heard, ElementsAre(2, 3, 4));
}

class RandomTest : public WorldTest {};

TEST_F(RandomTest, OneSeedGivesOneSequenceAndIntegerRangesExcludeTheTop) {
    std::vector<int> first;
    std::set<int> values;
    for (int i = 0; i < 1000; ++i) {
        first.push_back(Random::Range(-2, 3));
        values.insert(first.back());
    }
    EXPECT_THAT(values, ElementsAre(-2, -1, 0, 1, 2));
    // An empty range gives its lower bound, and a reversed one its first argument.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 1), 5);
    for (int i = 0; i < 1000; ++i) {
        const float value = Random::Value();
        ASSERT_TRUE(value >= 0 && value < 1);
        ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
        ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-5f);
    }
    Reboot();
    std::vector<int> again;
    for (int i = 0; i < 1000; ++i) again.push_back(Random::Range(-2, 3));
    EXPECT_EQ(again, first);

    // The seed is the world's: another seed, another run.
    world.reset();
    world = std::make_unique<World>(WorldSettings{.dataDir = data.Path(), .seed = 2});
    std::vector<int> other;
    for (int i = 0; i < 1000; ++i) other.push_back(Random::Range(-2, 3));
    EXPECT_NE(other, first);
}

TEST_F(RandomTest, AStreamRepeatsByItsNameAndLeavesTheWorldsDrawsAlone) {
    std::vector<int> plain;
    for (int i = 0; i < 100; ++i) plain.push_back(Random::Range(0, 1000));
    Reboot();
    // Two streams of one name keep separate positions, so `same` repeats `helper` although their
    // draws alternate.
    Random::Stream helper("helper"), same("helper"), other("other");
    std::vector<int> mixed, helpers, sames, others;
    for (int i = 0; i < 100; ++i) {
        helpers.push_back(helper.Range(0, 1000));
        mixed.push_back(Random::Range(0, 1000));
        sames.push_back(same.Range(0, 1000));
        others.push_back(other.Range(0, 1000));
        // Made anew in each pass, to show that creating a stream takes nothing from the world's
        // sequence either.
        const float value = Random::Stream("once").Range(2.0f, 3.0f);
        ASSERT_TRUE(value >= 2 && value < 3);
    }
    EXPECT_EQ(mixed, plain) << "the streams' draws take nothing from the world's";
    EXPECT_EQ(sames, helpers);
    EXPECT_NE(others, helpers);
}

}  // namespace
}  // namespace ink
