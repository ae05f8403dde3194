/*
 * Holds the exhibit panel to what a player needs: controls big enough to touch, text that fits,
 * rows that can be scrolled to, and readable colours. Most tests instantiate the panel template,
 * run a frame and then question the live interface through its query functions. The colour test
 * needs no panel and works on the current theme, using the two contrast helpers below.
 */
#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "engine/content/Template.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceQueries.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Theme.h"

namespace ink {
namespace {

// Undoes the sRGB curve for each channel, with its straight part near black, and then weights the
// channels. The weights add up to 1, so white gives 1 and black 0.
float Luminance(Color color) {
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

// The order of the arguments does not matter, as the lighter one is always divided by the darker.
// Adding 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21, and equal
// colours give 1.
float Contrast(Color a, Color b) {
    const float x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

class ExhibitTest : public InterfaceTest {
protected:
    SceneObject& ShowPanel() { return Instantiate(Load<Template>("exhibits/panel")); }
};

class ExhibitOnScreens : public ExhibitTest, public testing::WithParamInterface<IVec2> {};

TEST_P(ExhibitOnScreens, NothingIsClippedAndEveryControlIsLargeEnoughToTouch) {
    world->SetScreenSize(GetParam());
    SceneObject& panel = ShowPanel();
    RunFrames(1);
    const Rect screen{Vec2{0}, Vec2(GetParam())};
    const Transform& rows = FindObject("PanelExhibit/Window/List/Rows")->transform();
    int controls = 0;
    for (const WidgetInfo& info : ShownWidgets()) {
        ASSERT_TRUE(info.object->transform().IsChildOf(panel.transform()));
        const std::string name = info.object->Path();
        EXPECT_FALSE(info.overflows) << name;
        // Rows further down the list may lie beyond the window until scrolled to, so they are
        // excused from the screen bounds, though not from the overflow and size checks.
        if (!info.object->transform().IsChildOf(rows)) {
            EXPECT_GE(info.rect.min.x, screen.min.x - 0.5f) << name;
            EXPECT_GE(info.rect.min.y, screen.min.y - 0.5f) << name;
            EXPECT_LE(info.rect.max.x, screen.max.x + 0.5f) << name;
            EXPECT_LE(info.rect.max.y, screen.max.y + 0.5f) << name;
        }
        if (info.isControl) {
            ++controls;
            // The limit is in dp and the rects are in pixels. At a scale of 0.8 a control of 48 dp
            // covers 38.4 pixels.
            const Vec2 dp = info.rect.Size() / Canvas::ScreenScale();
            EXPECT_GE(std::min(dp.x, dp.y), 48) << name;
        }
    }
    // A minimum of 17 keeps the loop from passing merely because no controls were found.
    EXPECT_GE(controls, 12 + 1 + 1 + 3);  // rows, close, slider, tabs
}

INSTANTIATE_TEST_SUITE_P(Screens, ExhibitOnScreens,
                         testing::Values(IVec2{1024, 768}, IVec2{1280, 720}, IVec2{1920, 1080}, IVec2{2520, 1080}));

TEST_F(ExhibitTest, TheListScrollsToARowThatThenTakesATap) {
    ShowPanel();
    RunFrames(1);
    SceneObject& last = *FindObject("Row12");
    EXPECT_FALSE(ReachablePoint(last));
    ScrollIntoView(last);
    RunFrames(1);
    // The point has to be asked for again after the scroll, since the row had none before.
    const auto point = ReachablePoint(last);
    ASSERT_TRUE(point);
    int clicks = 0;
    last.GetComponent<Button>()->onClick.Subscribe(this, [&] { ++clicks; });
    Tap(*point);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ExhibitTest, TextsShowWhatThePlayerReads) {
    ShowPanel();
    RunFrames(1);
    const auto shows = [](const std::string& text) {
        const std::vector<std::string> texts = VisibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(shows("Settings"));
    EXPECT_TRUE(shows("Apples"));  // the button's text reached its label
    EXPECT_TRUE(shows("$2"));
    EXPECT_TRUE(shows("60"));
    EXPECT_TRUE(shows("Today you earned $120 and ◆5, a record day!"));
    Slider& slider = *FindObject("Slider")->GetComponent<Slider>();
    slider.SetValue(75.4f);
    // The slider moves in whole steps here, so 75.4 settles on 75, and the text must follow
    // without another frame.
    EXPECT_EQ(slider.Value(), 75);
    EXPECT_TRUE(shows("75"));
}

TEST_F(ExhibitTest, ThemeTextReadsOnItsPanels) {
    const Theme& theme = Theme::Current();
    ASSERT_FALSE(theme.panels.empty());
    for (const auto& [name, style] : theme.panels) {
        // A mostly transparent panel lets what lies behind it through, so its own colour says
        // little about contrast.
        if (style.color.a < 0.5f || !style.foreground) continue;
        EXPECT_GE(Contrast(*style.foreground, style.color), 4.5f) << "panel style " << name;
    }
    // A coloured word reads on the lightest and the darkest panels.
    const Color cream = theme.panels.at("window").color, plum = theme.panels.at("header").color;
    for (const char* color : {"red", "green", "blue", "yellow", "orange", "gold", "purple", "grey"}) {
        // The markup yields no glyph of its own, so the first glyph is the coloured "a". It
        // carries one shade for light panels and one for dark.
        const RichGlyph glyph = ParseRichText(std::string("<color=") + color + ">a", Typeface::Bold)[0];
        ASSERT_TRUE(glyph.color) << color;
        EXPECT_GE(Contrast(glyph.color->onLight, cream), 4.5f) << color;
        EXPECT_GE(Contrast(glyph.color->onDark, plum), 4.5f) << color;
    }
}

}  // namespace
}  // namespace ink
