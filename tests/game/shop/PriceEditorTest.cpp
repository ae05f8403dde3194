#include "game/shop/PriceLabel.h"
#include "game/ui/shop/EditPriceScreen.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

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
        const float reference = EditPriceScreen::ReferenceFactor(c.current, 1.01f, 2.00f);
        EXPECT_EQ(EditPriceScreen::PremiumFor(c.chosen, reference, 2.00f, 1), c.premium) << c.name;
    }
    EXPECT_FLOAT_EQ(EditPriceScreen::ReferenceFactor(2.50f, 1.01f, 2.00f), 1.25f);
    EXPECT_EQ(EditPriceScreen::PremiumFor(3.00f, 1.01f, 2.00f, 2), 4) << "the count factor scales the surcharge";
}

TEST(PriceEditorTest, LabelShowsDollarsOrADash) {
    EXPECT_EQ(PriceLabel::FormatPrice(2.5f), "$2.50");
    EXPECT_EQ(PriceLabel::FormatPrice(0.999f), "$1.00");
    EXPECT_EQ(PriceLabel::FormatPrice(0), "-");
    EXPECT_EQ(PriceLabel::FormatPrice(-3), "-");
}

}  // namespace
}  // namespace ink
