// The price editors in the real game, the selling-price editor for every product of the catalogue and the tattoo
// price editor for every design, from the smallest screen to the widest, in English and in German, while the market
// price is at the top of its pulse: nothing may run off the screen or out of the window, cut its text, or cover the
// item's picture. With INK_SCREENSHOTS naming a folder, a picture of each editor, size and language is kept there to
// be looked at.

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/InterfaceQueries.h"
#include "game/core/LocalizationManager.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattoosManager.h"
#include "game/ui/MainUIManager.h"
#include "playtest/Driver.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using playtest::Driver;

enum class Editor { Product, Tattoo };

struct Look {
    const char* name;
    IVec2 size;
    const char* locale;
    Editor editor = Editor::Product;
};

void PrintTo(const Look& look, std::ostream* out) {
    *out << look.name;
}

bool Inside(const Rect& inner, const Rect& outer) {
    const float slack = 1;
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float slack = 1;
    return a.min.x + slack < b.max.x && b.min.x + slack < a.max.x && a.min.y + slack < b.max.y &&
           b.min.y + slack < a.max.y;
}

bool Below(const SceneObject& object, const SceneObject& root) {
    for (const Transform* at = &object.transform(); at; at = at->Parent()) {
        if (&at->object() == &root) return true;
    }
    return false;
}

class PriceEditorLookTest : public testing::TestWithParam<Look> {
protected:
    TempDir pictures;
    TempDir data;
    std::ostringstream out;
};

TEST_P(PriceEditorLookTest, NothingRunsOffOrCoversThePicture) {
    const Look look = GetParam();
    const char* keep = std::getenv("INK_SCREENSHOTS");
    Driver driver{Driver::Headless(look.size, {}, data.Path(), 1), out,
                  keep ? std::filesystem::path(keep) : pictures.Path()};
    LocalizationManager::SelectLocale(look.locale);
    const auto play = [&](const std::string& script) {
        driver.Run(playtest::ParseScript(script, "look.play"), "look.play");
    };
    play("wait 0.5\ntap widget AgeOk\ntap widget SummaryAccept\nwait 0.5");
    MainUIManager& ui = *FindObject("UI")->GetComponent<MainUIManager>();
    const bool tattoo = look.editor == Editor::Tattoo;
    SceneObject& editor = *FindObject(tattoo ? "EditTattooPrice" : "EditPrice");
    const Rect screen{Vec2{0}, Vec2(look.size)};
    // Each item's name and the opening of its editor.
    std::vector<std::pair<std::string, std::function<void()>>> items;
    if (tattoo) {
        for (TattooData* design : TattoosManager::Instance->GetAllTattoos()) {
            items.emplace_back(design->GetName(), [&ui, design] { ui.ShowEditTattooPriceChange(*design, {}); });
        }
    } else {
        for (ProductData* product : ProductManager::Instance->GetAllProducts()) {
            items.emplace_back(product->GetName(), [&ui, product] { ui.ShowPriceChange(*product); });
        }
    }
    ASSERT_FALSE(items.empty());
    for (const auto& [name, open] : items) {
        SCOPED_TRACE(LocalizationManager::GetLocalizedString(name));
        open();
        // The market price grows for 0.4 s after the editor opens, to a tenth over its size.
        play("wait 0.4");
        if (name == items.front().first) {
            play(std::string("screenshot price-editor-") + look.name + ".png");
        }
        std::map<std::string, Rect> rects;
        for (const WidgetInfo& widget : ShownWidgets()) {
            if (!widget.object || !Below(*widget.object, editor)) continue;
            const std::string& name = widget.object->Name();
            rects[name] = widget.rect;
            EXPECT_TRUE(Inside(widget.rect, screen)) << name << " runs off the screen";
            EXPECT_FALSE(widget.overflows) << name << " cuts its text: " << widget.text;
        }
        ASSERT_TRUE(rects.contains("Market") && rects.contains("Picture") && rects.contains("Window"));
        EXPECT_FALSE(Overlap(rects["Market"], rects["Picture"])) << "the market price covers the picture";
        EXPECT_TRUE(Inside(rects["Market"], rects["Window"])) << "the market price runs out of the window";
        EXPECT_TRUE(Inside(rects["Name"], rects["Window"])) << "the name runs out of the window";
        ui.ShowInGame();
        play("wait 0.3");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PriceEditorLookTest,
                         testing::Values(Look{"640x360-en", {640, 360}, "en"}, Look{"640x360-de", {640, 360}, "de"},
                                         Look{"1280x720-en", {1280, 720}, "en"}, Look{"1024x768-de", {1024, 768}, "de"},
                                         Look{"2520x1080-en", {2520, 1080}, "en"},
                                         Look{"2520x1080-de", {2520, 1080}, "de"},
                                         Look{"tattoo-640x360-en", {640, 360}, "en", Editor::Tattoo},
                                         Look{"tattoo-640x360-de", {640, 360}, "de", Editor::Tattoo},
                                         Look{"tattoo-1024x768-de", {1024, 768}, "de", Editor::Tattoo},
                                         Look{"tattoo-2520x1080-en", {2520, 1080}, "en", Editor::Tattoo},
                                         Look{"tattoo-2520x1080-de", {2520, 1080}, "de", Editor::Tattoo}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace ink
