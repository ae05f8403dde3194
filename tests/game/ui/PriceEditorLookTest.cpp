// The selling-price editor in the real game, for every product of the catalogue, from the smallest screen to the
// widest, in English and in German, while its market price is at the top of its pulse: nothing may run off the
// screen or out of the window, cut its text, or cover the product's picture. With INK_SCREENSHOTS naming a folder,
// a picture of each size and language is kept there to be looked at.

#include <cstdlib>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/InterfaceQueries.h"
#include "game/core/LocalizationManager.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/ui/MainUIManager.h"
#include "playtest/Driver.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using playtest::Driver;

struct Look {
    const char* name;
    IVec2 size;
    const char* locale;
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
    SceneObject& editor = *FindObject("EditPrice");
    const Rect screen{Vec2{0}, Vec2(look.size)};
    const std::vector<ProductData*> products = ProductManager::Instance->GetAllProducts();
    ASSERT_FALSE(products.empty());
    for (ProductData* product : products) {
        SCOPED_TRACE(LocalizationManager::GetLocalizedString(product->GetName()));
        ui.ShowPriceChange(*product);
        // The market price grows for 0.4 s after the editor opens, to a tenth over its size.
        play("wait 0.4");
        if (product == products.front()) {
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
                                         Look{"2520x1080-de", {2520, 1080}, "de"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace ink
