/*
 * Checks what raising a selling price costs in premium and how prices are shown. The first tests
 * call the static calculations of EditPriceScreen and PriceLabel directly. The fixture then opens
 * the real screen on a test product and moves its slider and step buttons, to show that the screen
 * charges for the price it displays.
 */
#include "engine/content/Content.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "game/save/DataSaver.h"
#include "game/shop/PriceLabel.h"
#include "game/shop/ProductData.h"
#include "game/ui/shop/EditPriceScreen.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

// One price change and the premium it should cost; `name` labels a failing case.
struct PremiumCase {
    const char* name;
    float current;  // the selling price before the editor opened
    float chosen;
    int premium;
};

// Market price 2.00, premium factor 1.01, count factor 1.
const PremiumCase premiumCases[] = {
    {"at the free limit", 2.00f, 2.02f, 0},
    {"one cent above it", 2.00f, 2.03f, 1},
    {"a dollar above the market", 2.00f, 3.00f, 2},
    {"below the market", 2.00f, 1.50f, 0},
    {"a price paid for before costs nothing again", 2.50f, 2.50f, 0},
    {"only what goes beyond the paid price costs", 2.50f, 2.60f, 1},
};

TEST(PriceEditorTest, PremiumFollowsTheReferenceLevel) {
    for (const PremiumCase& c : premiumCases) {
        // The reference is the larger of the premium factor and the current price over the market
        // price. From 2.00 that is 1.01, so prices up to 2.02 are free; from 2.50 it is 2.50 /
        // 2.00 = 1.25, so 2.50 is free and 2.60 is not.
        const float reference = EditPriceScreen::ReferenceFactor(c.current, 1.01f, 2.00f);
        EXPECT_EQ(EditPriceScreen::PremiumFor(c.chosen, reference, 2.00f, 1), c.premium) << c.name;
    }
    EXPECT_FLOAT_EQ(EditPriceScreen::ReferenceFactor(2.50f, 1.01f, 2.00f), 1.25f);
    EXPECT_EQ(EditPriceScreen::PremiumFor(3.00f, 1.01f, 2.00f, 2), 4) << "the count factor scales the surcharge";
}

TEST(PriceEditorTest, LabelShowsDollarsOrADash) {
    EXPECT_EQ(PriceLabel::FormatPrice(2.5f), "$2.50");
    // Rounded to the nearest cent, not cut off; zero and negative prices show the dash.
    EXPECT_EQ(PriceLabel::FormatPrice(0.999f), "$1.00");
    EXPECT_EQ(PriceLabel::FormatPrice(0), "-");
    EXPECT_EQ(PriceLabel::FormatPrice(-3), "-");
}

/// The game's price editor opened on a product with market price 2.00 and a top of 3.00.
class PriceEditorScreenTest : public WorldTest {
protected:
    // The product file is written before it is loaded, and the save is loaded before the screen is
    // spawned. The slider is looked up by its path in the template, so renaming those objects
    // breaks the fixture.
    PriceEditorScreenTest() {
        content.Write("data/test/two.json", R"({ "type": "ProductData", "productId": 911, "unitPrice": 1.2,
            "marketPrice": 2, "marketMargin": 0.5, "productNameLocalizationKey": "PRICE_TITLE" })");
        Reboot();
        DataSaver& saver = *Spawn(R"({"components": {"DataSaver": {}}})").GetComponent<DataSaver>();
        saver.StartLoad();
        RunFrames(3);
        saver.LoadData(true);
        editor = Spawn(R"({ "name": "EditPrice", "template": "screens/edit-price" })").GetComponent<EditPriceScreen>();
        product = &Load<ProductData>("data/test/two");
        RunFrames(1);
        editor->Init(*product);
        slider = editor->object().transform().Find("Window/Chosen/Slider")->object().GetComponent<Slider>();
    }

    Ref<EditPriceScreen> editor;
    Ref<Slider> slider;
    ProductData* product = nullptr;
};

TEST_F(PriceEditorScreenTest, ChargesAndStoresThePriceAsDisplayed) {
    EXPECT_FLOAT_EQ(editor->GetInputPrice(), 1.2f) << "an unset price is the purchase price";
    EXPECT_FLOAT_EQ(slider->MinValue(), 1.2f);
    // Market price 2.00 plus the margin of one half: 2.00 * 1.5 = 3.00.
    EXPECT_FLOAT_EQ(slider->MaxValue(), 3.0f);

    // A slider that rests a little past 2.02 still reads 2.02, and a price that reads the same costs the same.
    slider->SetValue(2.024f);
    EXPECT_FLOAT_EQ(editor->GetInputPrice(), 2.02f);
    EXPECT_EQ(editor->PremiumValue(), 0);
    editor->OnIncreaseClick();
    // The step starts from the displayed 2.02, not from the slider's 2.024.
    EXPECT_FLOAT_EQ(editor->GetInputPrice(), 2.03f);
    EXPECT_EQ(editor->PremiumValue(), 1);

    slider->SetValue(3.0f);
    EXPECT_EQ(editor->PremiumValue(), 2);
    editor->OnIncreaseClick();
    EXPECT_FLOAT_EQ(editor->GetInputPrice(), 3.0f) << "the top stays the top";
    slider->SetValue(1.2f);
    editor->OnDecreaseClick();
    EXPECT_FLOAT_EQ(editor->GetInputPrice(), 1.2f) << "and the purchase price the bottom";
}

}  // namespace
}  // namespace ink
