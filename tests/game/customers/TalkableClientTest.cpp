/*
 * Takes a talking character through its dialogs and watches the results from outside: the dialog
 * camera, the sign, the two events and whether it can be tapped. Each test gets its talker from
 * one helper, which spawns it, hooks the events up to a shared list and runs a frame. The tests
 * then change a condition or a dialog state and read the sign again.
 */
#include "engine/scene/Transform.h"
#include "game/customers/TalkableClient.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class TalkableClientTest : public WorldTest {
protected:
    TalkableClientTest() { content.Write("templates/test/sign.json", R"({ "name": "Sign" })"); }

    // The camera starts inactive, so finding it on later proves that the dialog switched it on.
    // Both events are subscribed before the first frame, and the list records their order as well
    // as their number.
    TalkableClient& Talker(bool oneTimeDialog) {
        SceneObject& talker = Spawn(std::string(R"({ "name": "Talker",
          "components": { "IconClient": { "sign": "templates/test/sign" },
                          "TalkableClient": { "showIcon": true, "iconClient": ".", "dialogCamera": "DialogCamera",
                                              "oneTimeDialog": )") +
                                    (oneTimeDialog ? "true" : "false") + R"( } },
          "children": [ { "name": "DialogCamera", "active": false } ] })");
        TalkableClient& talkable = *talker.GetComponent<TalkableClient>();
        talkable.DialogBegin.Subscribe(this, [this] { events.push_back("begin"); });
        talkable.DialogFinished.Subscribe(this, [this] { events.push_back("finished"); });
        RunFrames(1);
        return talkable;
    }

    // Searches the direct children by the name given in the sign template. It returns null when
    // there is no such child, which SignShown counts as hidden.
    static SceneObject* Sign(TalkableClient& talkable) {
        for (Transform* child : talkable.transform().Children())
            if (child->object().Name() == "Sign") return &child->object();
        return nullptr;
    }
    static bool SignShown(TalkableClient& talkable) {
        SceneObject* sign = Sign(talkable);
        return sign && sign->IsActiveSelf();
    }
    static bool CameraOn(TalkableClient& talkable) { return talkable.dialogCamera->IsActiveSelf(); }

    std::vector<std::string> events;
};

TEST_F(TalkableClientTest, ADialogTurnsTheCameraOnAndHidesTheSignUntilItEnds) {
    TalkableClient& talkable = Talker(false);
    talkable.UpdateSignState();
    EXPECT_TRUE(SignShown(talkable));

    talkable.StartDialog();
    EXPECT_TRUE(talkable.IsDialogActive());
    EXPECT_FALSE(talkable.CanInteract());
    EXPECT_TRUE(CameraOn(talkable));
    EXPECT_FALSE(SignShown(talkable));

    talkable.EndDialog();
    EXPECT_FALSE(talkable.IsDialogActive());
    EXPECT_TRUE(talkable.CanInteract()) << "it may be talked to again";
    EXPECT_FALSE(CameraOn(talkable));
    EXPECT_TRUE(SignShown(talkable));
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "finished"}));
}

TEST_F(TalkableClientTest, AOneTimeTalkerStaysUntappableAndAFalseConditionKeepsTheSignHidden) {
    TalkableClient& talkable = Talker(true);
    bool allowed = false;
    // The condition reads the local by reference, so setting it to true later changes the answer
    // without registering a new condition.
    talkable.SetShowIconAdditionalCondition([&allowed] { return allowed; });
    talkable.UpdateSignState();
    EXPECT_FALSE(SignShown(talkable));

    talkable.StartDialog();
    talkable.EndDialog();
    EXPECT_FALSE(talkable.CanInteract());
    EXPECT_FALSE(SignShown(talkable));

    // The one-time dialog is over and the talker refuses taps, yet the sign comes back: it follows
    // the condition and showIcon, not CanInteract.
    allowed = true;
    talkable.UpdateSignState();
    EXPECT_TRUE(SignShown(talkable));
    talkable.showIcon = false;
    talkable.UpdateSignState();
    EXPECT_FALSE(SignShown(talkable));
}

}  // namespace
}  // namespace ink
