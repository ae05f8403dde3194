#include <set>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Transform.h"
#include "game/customers/ClientModel.h"
#include "game/customers/NpcAppearanceController.h"
#include "game/customers/WalkingClient.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class BodyTest : public WorldTest {
protected:
    /// A body whose four clips all loop, so that only the body itself can stop them.
    ClientModel& LoopingBody() {
        for (const char* clip : {"walk", "idle", "buy", "give"}) {
            content.Write(
                std::string("animations/test/") + clip + ".json",
                R"({ "loop": true, "length": 0.5, "tracks": { "Head": { "rotation": [[0, [0, 0, 0]], [0.25, [0, 20, 0]]] } } })");
        }
        SceneObject& body = Spawn(R"({ "name": "Body",
          "components": { "Animator": { "clips": ["animations/test/walk", "animations/test/idle", "animations/test/buy",
                                                  "animations/test/give"], "play": "idle" },
                          "ClientModel": { "head": "Head", "ShoppingBag": "Bag" } },
          "children": [ { "name": "Head", "position": [0, 1.6, 0] }, { "name": "Bag", "active": false } ] })");
        return *body.GetComponent<ClientModel>();
    }

    /// The names of the switched-on objects below that begin so.
    static std::vector<std::string> ActiveChildren(SceneObject& under, std::string_view prefix) {
        std::vector<std::string> names;
        for (Transform* child : under.transform().Children()) {
            const std::string& name = child->object().Name();
            if (name.starts_with(prefix) && child->object().IsActiveSelf()) names.push_back(name);
            for (std::string& below : ActiveChildren(child->object(), prefix)) names.push_back(std::move(below));
        }
        return names;
    }
};

TEST_F(BodyTest, TheFirstInitDecidesTheBagForGood) {
    ClientModel& shopping = LoopingBody();
    shopping.Init(true);  // sent shopping in the frame in which it was made
    EXPECT_EQ(shopping.AnimationNames().size(), 4u);
    RunFrames(2);
    shopping.PlayWalk();
    shopping.Init(false);
    EXPECT_TRUE(shopping.GetShoppingBag()->IsActiveSelf());

    ClientModel& elsewhere = LoopingBody();
    elsewhere.PlayWalk();  // first sent to a chair
    elsewhere.Init(true);  // shops after all
    RunFrames(2);
    EXPECT_FALSE(elsewhere.GetShoppingBag()->IsActiveSelf());

    ClientModel& idle = LoopingBody();
    RunFrames(2);  // started without a word: no bag
    idle.Init(true);
    EXPECT_FALSE(idle.GetShoppingBag()->IsActiveSelf());
}

TEST_F(BodyTest, ClipsPlayByTheirIndexAndAnIndexOutsideTheListIsRefused) {
    ClientModel& body = LoopingBody();
    RunFrames(1);
    EXPECT_EQ(body.AnimationNames(), (std::vector<std::string>{"walk", "idle", "buy", "give"}));
    const std::pair<void (ClientModel::*)(), std::string_view> table[] = {{&ClientModel::PlayWalk, "walk"},
                                                                          {&ClientModel::PlayIdle, "idle"},
                                                                          {&ClientModel::PlayBuy, "buy"},
                                                                          {&ClientModel::PlayGiveMoney, "give"}};
    for (const auto& [play, clip] : table) {
        (body.*play)();
        EXPECT_EQ(body.Anims()->CurrentClip(), clip);
    }
    EXPECT_TRUE(body.PlayAnimation(0, 0.1f));
    EXPECT_FALSE(body.PlayAnimation(4, 0.1f));
    EXPECT_FALSE(body.PlayAnimation(-1, 0.1f));
    EXPECT_EQ(body.Anims()->CurrentClip(), "walk");
}

TEST_F(BodyTest, GivingMoneyHoldsStillAfterASecondAndASecondGiveRestartsTheSecond) {
    ClientModel& body = LoopingBody();
    RunFrames(1);
    body.PlayGiveMoney();
    RunSeconds(0.9f);
    EXPECT_TRUE(body.Anims()->IsPlaying());
    RunSeconds(0.2f);
    EXPECT_FALSE(body.Anims()->IsPlaying()) << "held still after 1 s";

    body.PlayIdle();
    body.PlayGiveMoney();
    RunSeconds(0.6f);
    body.PlayGiveMoney();
    RunSeconds(0.8f);
    EXPECT_TRUE(body.Anims()->IsPlaying()) << "1.4 s after the first give, 0.8 s after the second";
    RunSeconds(0.3f);
    EXPECT_FALSE(body.Anims()->IsPlaying());

    body.Resume();
    RunSeconds(0.1f);
    EXPECT_EQ(body.Anims()->CurrentClip(), "idle");
    EXPECT_TRUE(body.Anims()->IsPlaying());
}

TEST_F(BodyTest, TheGiveTurnsTheHeadAfterAMoment) {
    ClientModel& body = LoopingBody();
    body.head = nullptr;
    RunFrames(1);
    SceneObject& head = SceneObject::Create("Neck");  // a head that no clip moves
    head.transform().SetParent(&body.transform());
    body.head = &head.transform();
    body.PlayGiveMoney();
    RunSeconds(0.25f);
    EXPECT_EQ(head.transform().LocalRotation(), noRotation);
    RunSeconds(0.7f);
    const Vec3 turned = head.transform().LocalEulerAngles();
    EXPECT_NEAR(turned.x, 340, 0.5f);
    EXPECT_NEAR(turned.z, 10, 0.5f);
}

/// Every body the spawner and the worker spawner may use, with the clips and the walker that the game relies on.
TEST_F(BodyTest, EveryBodyWalksAtAStrollWithItsClipsInOrderAndOneHairAndOneFace) {
    const std::vector<std::string> customers = {"customer-body-0", "customer-body-1", "customer-body-2",
                                                "customer-body-3", "customer-body-4", "customer-body-5"};
    const std::vector<std::string> workers = {"worker-body-0", "worker-body-1"};
    std::set<std::string> hairsSeen;
    for (int round = 0; round < 6; ++round) {
        for (const std::string& name : customers) {
            SceneObject& body = Spawn(R"({ "template": "templates/people/)" + name + R"(" })");
            RunFrames(1);
            SCOPED_TRACE(name);
            NavAgent* agent = body.GetComponent<NavAgent>();
            ASSERT_TRUE(agent && body.GetComponent<WalkingClient>());
            EXPECT_NEAR(agent->speed, 1.4f, 0.1f);
            EXPECT_NEAR(agent->radius, 0.3f, 0.05f);
            ClientModel* model = body.GetComponent<ClientModel>();
            ASSERT_TRUE(model && model->GetShoppingBag());
            EXPECT_FALSE(model->GetShoppingBag()->IsActiveSelf());
            const std::vector<std::string> clips = model->AnimationNames();
            ASSERT_GE(clips.size(), 8u);
            EXPECT_EQ(std::vector<std::string>(clips.begin(), clips.begin() + 4),
                      (std::vector<std::string>{"Walk", "Idle", "Reach", "Give"}));
            for (const char* named : {"Sitting Idle", "defeated", "victory", "sad"})
                EXPECT_TRUE(model->Anims()->HasClip(named)) << named;
            const std::vector<std::string> hairs = ActiveChildren(body, "Hair");
            ASSERT_EQ(hairs.size(), 1u);
            hairsSeen.insert(hairs[0]);
            EXPECT_EQ(ActiveChildren(body, "Face").size(), 1u);
            Destroy(body);
        }
    }
    EXPECT_EQ(hairsSeen.size(), 4u) << "thirty-six people show every hair";

    for (const std::string& name : workers) {
        SceneObject& body = Spawn(R"({ "template": "templates/people/)" + name + R"(" })");
        RunFrames(1);
        SCOPED_TRACE(name);
        ASSERT_TRUE(body.GetComponent<WalkingClient>() && body.GetComponent<NavAgent>());
        Animator* animator = body.GetComponent<Animator>();
        for (const char* clip : {"Idle", "Walk", "Reach"}) EXPECT_TRUE(animator->HasClip(clip)) << clip;
        EXPECT_EQ(ActiveChildren(body, "Hair").size(), 1u);
    }
}

TEST_F(BodyTest, AnEmptyListOfLooksLeavesTheBodyAsItWas) {
    SceneObject& body =
        Spawn(R"({ "name": "Plain", "components": { "NpcAppearanceController": { "faces": ["A", "B"] } },
      "children": [ { "name": "HairX" }, { "name": "HairY", "active": false }, { "name": "A" }, { "name": "B" } ] })");
    RunFrames(1);
    EXPECT_EQ(ActiveChildren(body, "Hair"), (std::vector<std::string>{"HairX"}));
    EXPECT_EQ(ActiveChildren(body, "A").size() + ActiveChildren(body, "B").size(), 1u);
}

}  // namespace
}  // namespace ink
