/*
 * Exercises sliders, toggles and views through simulated fingers and direct calls. The fixtures
 * build a small screen from JSON, subscribe recorders to the events and run one frame before the
 * test body starts. Tests compare the recorded lists with exact sequences, so the order and number
 * of events matter as much as the final state. The recorders are attached after Spawn and
 * therefore miss anything raised while the content loads.
 */
#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/View.h"

namespace ink {
namespace {

class SliderTest : public InterfaceTest {
protected:
    SliderTest() {
        // The track's margin of 20 across and 18 up and down leaves 360 by 12 dp of the 400 by 48
        // slider. The fill and handle are children of the track, so their places are measured
        // against it and not against the slider.
        Spawn(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
            {"name": "Slider", "components": {"Widget": {"size": [400, 48]},
                "Slider": {"min": 0, "max": 1, "value": 0.5, "track": "Track", "fill": "Fill", "handle": "Handle"}},
             "children": [{"name": "Track", "components": {"Widget": {"margin": [20, 18]}, "Panel": {}}, "children": [
                {"name": "Fill", "components": {"Panel": {}}},
                {"name": "Handle", "components": {"Widget": {"size": [32, 32]}, "Panel": {}}}]}]}]})");
        slider = FindObject("Slider")->GetComponent<Slider>();
        slider->onValueChanged.Subscribe(this, [this](float value) { notified.push_back(value); });
        RunFrames(1);
    }

    Slider* slider = nullptr;
    std::vector<float> notified;
};

TEST_F(SliderTest, ValuesAreClampedAndEveryChangeIsNotified) {
    slider->SetValue(5);
    slider->SetValue(1);  // no change
    slider->SetValue(-3);
    // The value is already 0 after the clamp of -3, so the expected list demands only that NaN
    // raises no event.
    slider->SetValue(std::nanf(""));
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(notified, (std::vector<float>{1, 0}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    // Narrowing the range moves the silent 0.25 up to the new minimum of 2, and that counts as a
    // change to notify.
    slider->SetRange(2, 3);
    EXPECT_EQ(slider->Value(), 2);
    EXPECT_EQ(notified.back(), 2);
    // The fill and the handle show the value.
    slider->SetValue(2.75f);
    // In the range 2 to 3, the value 2.75 lies at a share of 0.75, which is the factor used on the
    // track's width below.
    RunFrames(1);
    const Rect track = WidgetAt("Track").ScreenRect();
    EXPECT_NEAR(WidgetAt("Fill").ScreenRect().max.x, track.min.x + 0.75f * track.Size().x, 0.01f);
    EXPECT_NEAR(CenterOf("Handle").x, track.min.x + 0.75f * track.Size().x, 0.01f);
}

TEST_F(SliderTest, ThePointerSetsTheValueAndStaysInTheRange) {
    Press(slider->ScreenPointOf(0.25f));
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    // The track runs from 460 to 820 pixels, so the quarter point is 550 and this move ends at
    // 1550, outside the screen. The slider must keep following the finger that pressed it.
    MoveTo(slider->ScreenPointOf(0.25f) + Vec2{1000, 30});  // far beyond the end, and off the slider
    EXPECT_EQ(slider->Value(), 1);
    MoveTo(slider->ScreenPointOf(0) - Vec2{1000, 0});
    EXPECT_EQ(slider->Value(), 0);
    Release(slider->ScreenPointOf(0));
    ASSERT_FALSE(notified.empty());
    EXPECT_EQ(notified.back(), 0);
    // The press gives 0.25 and the two moves give 1 and 0. The release is at the point for 0,
    // where the value already stands, and adds nothing.
    EXPECT_EQ(notified.size(), 3u);  // one event for each frame that changed it
}

class ToggleTest : public InterfaceTest {
protected:
    ToggleTest() {
        std::string tabs;
        for (const char* name : {"A", "B", "C"}) {
            tabs += std::string(*name == 'A' ? "" : ",") + R"({"name": "Tab)" + name +
                    R"(", "components": {"Widget": {"size": [100, 50]}, "Panel": {}, "Toggle": {"page": "Page)" + name +
                    R"("}}})";
        }
        // The pages switch without a transition, so the tests can read Shown or Hidden right after
        // a tap or a Select without running time.
        Spawn(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
            {"name": "Tabs", "components": {"Widget": {"anchor": "Top", "height": 50}, "Row": {}, "ToggleGroup": {}},
             "children": [)" +
              tabs + R"(]},
            {"name": "PageA", "components": {"View": {"transition": "None"}}, "children": [{"name": "ContentA"}]},
            {"name": "PageB", "components": {"View": {"transition": "None"}}},
            {"name": "PageC", "components": {"View": {"transition": "None"}}}]})");
        group = FindObject("Tabs")->GetComponent<ToggleGroup>();
        // The toggle pointer is captured by value because the handler outlives the loop variable.
        // The recorded name and sign tell which toggle changed and which way.
        for (Toggle* toggle : group->Toggles()) {
            toggle->onValueChanged.Subscribe(
                this, [this, toggle](bool on) { changes.push_back(toggle->object().Name() + (on ? "+" : "-")); });
        }
        RunFrames(1);
    }

    ToggleGroup* group = nullptr;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, AGroupKeepsOneOnAndShowsItsPage) {
    EXPECT_EQ(group->SelectedIndex(), -1);
    Tap(CenterOf("TabB"));
    Tap(CenterOf("TabA"));
    Tap(CenterOf("TabA"));  // a tap cannot turn the chosen one off
    // The old tab goes off before the new one goes on, so a listener sees TabB- ahead of TabA+ and
    // at no time two tabs on.
    EXPECT_EQ(changes, (std::vector<std::string>{"TabB+", "TabB-", "TabA+"}));
    EXPECT_EQ(group->SelectedIndex(), 0);
    EXPECT_EQ(FindObject("PageA")->GetComponent<View>()->State(), ViewState::Shown);
    EXPECT_EQ(FindObject("PageB")->GetComponent<View>()->State(), ViewState::Hidden);
    group->Select(2);
    group->Select(7);  // out of range
    EXPECT_EQ(group->SelectedIndex(), 2);
    // A hidden page keeps its objects active; they are just not shown.
    EXPECT_TRUE(FindObject("ContentA")->IsActive());
    EXPECT_FALSE(WidgetAt("ContentA").IsShown());
}

TEST_F(ToggleTest, OutsideAGroupATapSwitchesBothWays) {
    // Screen is the parent of the object with the ToggleGroup, so a search upwards from here finds
    // no group.
    Toggle& lone = FindObject("Screen")->AddComponent<Toggle>();
    EXPECT_EQ(lone.GetComponentInParent<ToggleGroup>(), nullptr);
    // The handler is called directly because Screen has no panel to hit; no finger or frame is
    // involved.
    lone.OnPointerClick({});
    EXPECT_TRUE(lone.IsOn());
    lone.OnPointerClick({});
    EXPECT_FALSE(lone.IsOn());
}

class ViewTest : public InterfaceTest {
protected:
    ViewTest() {
        Spawn(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
            {"name": "Dialog", "components": {"View": {"shown": true, "duration": 0.2, "transition": "Pop"}},
             "children": [{"name": "Ok", "components": {"Widget": {"size": [200, 80]}, "Panel": {}, "Button": {}}}]}]})");
        view = FindObject("Dialog")->GetComponent<View>();
        // The first entry is a full std::pair and settles the element type of the list, which lets
        // the others be bare braces. Each handler keeps its own string copy of the name.
        for (auto [event, name] : {std::pair{&view->onShow, "show"},
                                   {&view->onShown, "shown"},
                                   {&view->onHide, "hide"},
                                   {&view->onHidden, "hidden"}}) {
            event->Subscribe(this, [this, name = std::string(name)] { events.push_back(name); });
        }
        RunFrames(1);
    }

    View* view = nullptr;
    std::vector<std::string> events;
};

TEST_F(ViewTest, HidingTakesNoInputFromTheStartAndEndsHidden) {
    const Vec2 ok = CenterOf("Ok");
    EXPECT_EQ(HitNames(ok), std::vector<std::string>{"Ok"});
    view->Hide();
    EXPECT_EQ(view->State(), ViewState::Hiding);
    // No frame has run since Hide, so input must stop with the call itself and not when the fade
    // begins to show.
    EXPECT_TRUE(HitNames(ok).empty());
    RunSeconds(0.1f);
    EXPECT_EQ(view->State(), ViewState::Hiding);
    EXPECT_GT(WidgetAt("Ok").State().alpha, 0);
    // Together with the 0.1 seconds above this makes 0.25, just past the duration of 0.2, so the
    // transition has ended.
    RunSeconds(0.15f);
    EXPECT_EQ(view->State(), ViewState::Hidden);
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "hidden"}));
    EXPECT_TRUE(FindObject("Ok")->IsActive());
    EXPECT_FALSE(WidgetAt("Ok").IsShown());

    view->Show();
    RunFrames(1);
    EXPECT_EQ(view->State(), ViewState::Showing);
    EXPECT_EQ(HitNames(ok), std::vector<std::string>{"Ok"});  // a showing view takes input
    RunSeconds(0.25f);
    EXPECT_EQ(view->State(), ViewState::Shown);
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "hidden", "show", "shown"}));
}

TEST_F(ViewTest, HideThenShowInOneFrameEndsShown) {
    // The hide is overtaken before it finishes, so "hidden" must not appear between "hide" and
    // "show".
    view->Hide();
    view->Show();
    RunSeconds(0.5f);
    EXPECT_EQ(view->State(), ViewState::Shown);
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show", "shown"}));
    EXPECT_FLOAT_EQ(WidgetAt("Ok").State().alpha, 1);

    // This skips the 0.2 second transition and gives a settled hidden state, from which the
    // opposite pair of calls must end hidden as well.
    view->SetVisibleInstantly(false);
    EXPECT_EQ(view->State(), ViewState::Hidden);
    view->Show();
    view->Hide();
    RunSeconds(0.5f);
    EXPECT_EQ(view->State(), ViewState::Hidden);
}

}  // namespace
}  // namespace ink
