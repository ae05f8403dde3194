#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "engine/ui/ScrollView.h"

namespace ink {
namespace {

/// A list of ten buttons, 100 dp tall, in a scroll view of 400 by 300 dp in the middle of the screen.
class ScrollListTest : public InterfaceTest {
protected:
    ScrollListTest() {
        std::string rows;
        for (int i = 0; i < 10; ++i) {
            rows += std::string(i ? "," : "") + R"({"name": "Row)" + std::to_string(i) +
                    R"(", "components": {"Widget": {"height": 100}, "Panel": {}, "Button": {}}})";
        }
        Spawn(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
            {"name": "List", "components": {"Widget": {"size": [400, 300]}, "ScrollView": {}}, "children": [
                {"name": "Rows", "components": {"Column": {"gap": 0}}, "children": [)" +
              rows + "]}]}]}");
        list = FindObject("List")->GetComponent<ScrollView>();
        for (int i = 0; i < 2; ++i) {
            FindObject("Row" + std::to_string(i))->GetComponent<Button>()->onClick.Subscribe(this, [this, i] {
                clicks.push_back(i);
            });
        }
        RunFrames(1);
    }

    ScrollView* list = nullptr;
    std::vector<int> clicks;
};

TEST_F(ScrollListTest, APressAndReleaseInOneFrameClicks) {
    EXPECT_EQ(CenterOf("Row0"), Vec2(640, 460));
    Tap(CenterOf("Row0"));
    EXPECT_EQ(clicks, std::vector<int>{0});
    // A finger that wobbles less than the drag distance still clicks, on what it pressed.
    Press(CenterOf("Row1"));
    MoveTo(CenterOf("Row1") + Vec2{4, -5});
    Release(CenterOf("Row1") + Vec2{4, -5});
    EXPECT_EQ(clicks, (std::vector<int>{0, 1}));
    EXPECT_EQ(list->Scroll(), 0);
}

TEST_F(ScrollListTest, ADragThatStartsOnAButtonScrollsAndDoesNotClick) {
    EXPECT_EQ(list->MaxScroll(), 700);
    const Vec2 start = CenterOf("Row0");
    Press(start);
    for (int step = 1; step <= 3; ++step) MoveTo(start + Vec2{0, 50.0f * step});
    EXPECT_EQ(list->Scroll(), 150);  // the content follows the finger from the press on
    EXPECT_EQ(CenterOf("Row0"), (start + Vec2{0, 150}));
    Release(start + Vec2{0, 150});
    EXPECT_TRUE(clicks.empty());

    // A flick glides on for a moment.
    RunSeconds(0.1f);
    const float glided = list->Scroll();
    EXPECT_GT(glided, 150);
    RunSeconds(2);
    EXPECT_GT(list->Scroll(), glided);
    EXPECT_LE(list->Scroll(), 700);

    // Moves within one frame make one drag step.
    list->SetScroll(0);
    Press(CenterOf("List"));
    for (const float y : {20.0f, 40.0f, 60.0f}) input().OnFingerMove(7, CenterOf("List") + Vec2{0, y});
    RunFrames(1);
    EXPECT_EQ(list->Scroll(), 60);
    Release(CenterOf("List") + Vec2{0, 60});

    // Dragging past the end stops there.
    Press(CenterOf("List"));
    MoveTo(CenterOf("List") + Vec2{0, 2000});
    Release(CenterOf("List"));
    EXPECT_EQ(list->Scroll(), 700);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollListTest, ScrolledAwayRowsAreClippedFromHits) {
    list->SetScroll(100);
    RunFrames(1);
    // Row0 now lies above the view; what shows at the view's top edge is Row1.
    EXPECT_TRUE(HitNames(CenterOf("Row0")).empty());
    EXPECT_EQ(HitNames({640, 500}), (std::vector<std::string>{"Row1", "List"}));
    Tap(CenterOf("Row0"));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollListTest, AButtonThatIsNotInteractableNeitherClicksNorLooksPressed) {
    Button& row = *FindObject("Row0")->GetComponent<Button>();
    row.SetInteractable(false);
    Press(CenterOf("Row0"));
    EXPECT_FALSE(WidgetAt("Row0").State().pressed);
    EXPECT_TRUE(WidgetAt("Row0").State().greyed);
    Release(CenterOf("Row0"));
    EXPECT_TRUE(clicks.empty());
    row.SetInteractable(true);
    Press(CenterOf("Row0"));
    EXPECT_TRUE(WidgetAt("Row0").State().pressed);
    Release(CenterOf("Row0"));
    EXPECT_EQ(clicks, std::vector<int>{0});
}

}  // namespace
}  // namespace ink

namespace ink {
namespace {

TEST_F(InterfaceTest, KeysMoveTheFocusAndPressTheFocusedButton) {
    Spawn(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
        {"name": "Bar", "components": {"Widget": {"anchor": "Top", "height": 60}, "Row": {"justify": "Center"}},
         "children": [{"name": "A", "components": {"Widget": {"size": [100, 60]}, "Panel": {}, "Button": {}}},
                      {"name": "B", "components": {"Widget": {"size": [100, 60]}, "Panel": {}, "Button": {}}}]},
        {"name": "C", "components": {"Widget": {"size": [100, 60]}, "Panel": {}, "Button": {}}}]})");
    std::vector<std::string> clicked;
    for (const char* name : {"A", "B", "C"}) {
        FindObject(name)->GetComponent<Button>()->onClick.Subscribe(this,
                                                                    [&clicked, name] { clicked.push_back(name); });
    }
    const auto key = [this](const char* name) {
        input().OnKey(name, true);
        RunFrames(1);
        input().OnKey(name, false);
        RunFrames(1);
    };
    key("enter");  // nothing has the focus yet
    key("down");   // the first control takes it
    EXPECT_EQ(ui().Focused(), FindObject("A")->GetComponent<Button>());
    key("right");
    key("enter");
    key("down");  // C lies below, between A and B
    key("space");
    EXPECT_EQ(clicked, (std::vector<std::string>{"B", "C"}));

    FindObject("C")->GetComponent<Button>()->SetInteractable(false);
    EXPECT_EQ(ui().Focused(), nullptr);  // a greyed control loses the focus
}

TEST_F(InterfaceTest, AGamepadButtonThatWentDownDuringAnInputHoldPressesNothingWhenTheHoldEnds) {
    Spawn(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
        {"name": "A", "components": {"Widget": {"size": [100, 60]}, "Panel": {}, "Button": {}}}]})");
    auto* button = FindObject("A")->GetComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe(this, [&clicks] { ++clicks; });
    ui().Focus(button);
    const auto south = [this](bool down) {
        input().OnGamepadButton(0, GamepadButton::South, down);
        RunFrames(1);
    };

    // A full-screen card that holds the input closes on the press, while the button is still down.
    input().Hold(*this);
    south(true);
    input().Release(*this);
    RunFrames(3);
    south(false);
    EXPECT_EQ(clicks, 0);

    south(true);
    south(false);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ink
