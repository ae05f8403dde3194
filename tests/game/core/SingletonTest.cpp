#include "engine/content/Registry.h"
#include "game/core/Singleton.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class Keeper final : public Singleton<Keeper> {
public:
    int created = 0;

private:
    void OnInstanceCreated() override { ++created; }
};
INK_REGISTER(Keeper);

class Loose final : public StaticInstance<Loose> {};
INK_REGISTER(Loose);

class SingletonTest : public WorldTest {};

TEST_F(SingletonTest, ASecondManagerDestroysItsOwnObjectAndAGoneOneBlocksNothing) {
    SceneObject& first = Spawn(R"({ "name": "First", "components": { "Keeper": {} } })");
    SceneObject& second = Spawn(R"({ "name": "Second", "components": { "Keeper": {} } })");
    Ref<SceneObject> secondRef = &second;
    EXPECT_EQ(Keeper::Instance.get(), first.GetComponent<Keeper>());
    EXPECT_EQ(second.GetComponent<Keeper>()->created, 0) << "the second one does no creation work";
    RunFrames(1);
    EXPECT_FALSE(secondRef) << "the second one took its scene object with it";
    EXPECT_EQ(Keeper::Instance.get(), first.GetComponent<Keeper>());

    Destroy(first);
    RunFrames(1);
    EXPECT_FALSE(Keeper::Instance);
    SceneObject& third = Spawn(R"({ "name": "Third", "components": { "Keeper": {} } })");
    EXPECT_EQ(Keeper::Instance.get(), third.GetComponent<Keeper>());
    EXPECT_EQ(Keeper::Instance->created, 1);
}

TEST_F(SingletonTest, AStaticInstanceIsTheLatestOne) {
    Spawn(R"({ "components": { "Loose": {} } })");
    SceneObject& later = Spawn(R"({ "components": { "Loose": {} } })");
    RunFrames(1);
    EXPECT_EQ(Loose::Instance.get(), later.GetComponent<Loose>());
}

TEST_F(SingletonTest, AnInactiveManagerClaimsTheSlotWhenFirstSwitchedOn) {
    SceneObject& sleeper = Spawn(R"({ "active": false, "components": { "Keeper": {} } })");
    EXPECT_FALSE(Keeper::Instance);
    sleeper.SetActive(true);
    EXPECT_EQ(Keeper::Instance.get(), sleeper.GetComponent<Keeper>());
}

}  // namespace
}  // namespace ink
