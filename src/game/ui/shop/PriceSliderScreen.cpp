/*
 * Runs the common part of the price editors: the slider feeds the price label, and the label's
 * text feeds the surcharge and the profit. An editor first calls `ShowItem` and `SetRange`, then
 * `UpdateSlider`, which applies the stored limits. Slider changes come back through
 * `ValueChangeCheck`, where the editor calls `UpdatePrice` before `UpdateProfit`. `PaySurcharge`
 * settles the last computed surcharge and tells the editor whether to store the price.
 */
#include "game/ui/shop/PriceSliderScreen.h"

#include <cctype>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/text/Numbers.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SceneUtilities.h"
#include "game/core/SoundEngine.h"

namespace ink {

namespace {

constexpr std::string_view dollarSprite = "<sprite=0>";

// Uses the same culture as the parsing in `GetInputPrice`. The two have to stay matched, since a
// decimal comma written here must be read back as one.
std::string Money(float value) {
    return FormatNumber(value, "0.00", Culture::Current);
}

void PlayUI(UIClipType clip) {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(clip);
}

}  // namespace

void PriceSliderScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("Price", Price)("CostLabel", CostLabel).Required("Cost", Cost).Required("MarketPrice", MarketPrice);
    fields.Required("Profit", Profit).Required("ProductName", ProductName).Required("PremiumPrice", PremiumPrice);
    fields("ProductImage", ProductImage)("scaled", scaled).Required("Slider", Slider);
    fields.Operation("OnIncreaseClick", this, &PriceSliderScreen::OnIncreaseClick);
    fields.Operation("OnDecreaseClick", this, &PriceSliderScreen::OnDecreaseClick);
    fields.Operation("ConfirmPrice", this, &PriceSliderScreen::ConfirmPrice);
    fields.Operation("Cancel", this, &PriceSliderScreen::Cancel);
}

void PriceSliderScreen::OnStart() {
    Listen();
}

void PriceSliderScreen::Listen() {
    // Called from both `OnStart` and `ShowItem`, whichever comes first; the flag prevents a second
    // subscription.
    if (listening) return;
    listening = true;
    Slider->onValueChanged.Subscribe(this, [this] { ValueChangeCheck(); });
}

float PriceSliderScreen::ReferenceFactor(float currentPrice, float premiumPriceFactor, float marketPrice) {
    // With a market price of 2.00 and a factor of 1.2, prices are free up to 2.40. A current price
    // of 3.00 lies above that, so the factor becomes 3.00 / 2.00 = 1.5. A market price of zero or
    // less skips the division.
    if (marketPrice > 0 && currentPrice > premiumPriceFactor * marketPrice) return currentPrice / marketPrice;
    return premiumPriceFactor;
}

int PriceSliderScreen::PremiumFor(float price, float referenceFactor, float marketPrice, float premiumCountFactor) {
    if (marketPrice <= 0 || referenceFactor >= price / marketPrice) return 0;
    // For a price of 3.00, a market price of 2.00, a reference factor of 1.2 and a count factor of
    // 1, this is (3.00 - 2.40) * 2 = 1.2, truncated to 1, plus 1 = 2. The added 1 means that even
    // the smallest step over the free level costs something.
    const float over = (price - referenceFactor * marketPrice) * 2.0f * premiumCountFactor;
    return static_cast<int>(std::trunc(over)) + 1;
}

void PriceSliderScreen::ShowItem(const std::string& nameKey, const Texture* picture, float cost, float marketPrice) {
    Listen();
    Cost->SetText(std::string(dollarSprite) + FormatNumber(cost, Culture::Current));
    std::string market = LocalizationManager::GetLocalizedString("UI_MARKET_PRICE");
    // The cast to `unsigned char` is required: `toupper` is undefined for negative character
    // values other than EOF.
    for (char& c : market) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    MarketPrice->SetText(market + " " + std::string(dollarSprite) + Money(marketPrice));
    if (scaled) scaled->SetScaling(true);
    if (ProductImage) ProductImage->SetTexture(picture);
    ProductName->SetText(LocalizationManager::GetLocalizedString(nameKey));
    if (CostLabel) CostLabel->object().SetActive(true);
    Cost->object().SetActive(true);
}

void PriceSliderScreen::SetRange(float lowest, float highest, float current, float premiumPriceFactor,
                                 float marketPrice) {
    minValue = lowest;
    maxValue = highest;
    // Fixed when the editor opens, from the price in force then, so moving the slider does not
    // shift the free level.
    referencePriceFactor = ReferenceFactor(current, premiumPriceFactor, marketPrice);
}

void PriceSliderScreen::UpdateSlider(float val) {
    // The range goes in first, so the value is set against this item's limits and not those of the
    // item edited before.
    Slider->SetRange(minValue, maxValue);
    Slider->SetValue(val);
}

void PriceSliderScreen::UpdatePrice(float marketPrice, float premiumCountFactor) {
    Price->SetText(std::string(dollarSprite) + " " + Money(Slider->Value()));
    // The surcharge follows the displayed cents: a price that reads the same costs the same.
    premiumValue = PremiumFor(GetInputPrice(), referencePriceFactor, marketPrice, premiumCountFactor);
    PremiumPrice->SetText("<sprite index=1> " + std::to_string(premiumValue));
}

void PriceSliderScreen::UpdateProfit(float productPrice) {
    Profit->SetText(std::string(dollarSprite) + Money(GetInputPrice() - productPrice));
}

float PriceSliderScreen::GetInputPrice() const {
    // Needs `UpdatePrice` to have written the label first. The sprite tag is cut off before
    // parsing; if the rest is not a number, the slider's raw value is used.
    std::string_view text = Price->Text();
    if (text.starts_with(dollarSprite)) text.remove_prefix(dollarSprite.size());
    if (const auto value = ParseNumber(text, Culture::Current)) return *value;
    Log::Error("The price editor cannot read its own price \"{}\"", text);
    return Slider->Value();
}

void PriceSliderScreen::OnIncreaseClick() {
    // Steps from the displayed price, not the raw one: a slider at 2.004 reads 2.00 and goes to
    // 2.01.
    UpdateSlider(GetInputPrice() + priceStep);
}

void PriceSliderScreen::OnDecreaseClick() {
    UpdateSlider(GetInputPrice() - priceStep);
}

void PriceSliderScreen::Cancel() {
    if (scaled) scaled->SetScaling(false);
    Leave();
}

void PriceSliderScreen::Leave() {
    if (GameManager::Instance) GameManager::Instance->ShowInGame();
}

bool PriceSliderScreen::PaySurcharge(UIClipType clip) {
    GameManager* game = GameManager::Instance;
    if (!game) return false;
    // A surcharge of 0 passes without a look at the balance.
    if (premiumValue != 0 && !game->HasEnoughPremium(premiumValue)) {
        Hide();
        game->ShowInGame();
        game->ShowBankTab();
        // After the bank's own sound, which would cut it off.
        PlayUI(UIClipType::WRONG);
        return false;
    }
    PlayUI(clip);
    if (premiumValue > 0) game->DecreasePremium(premiumValue);
    if (scaled) scaled->SetScaling(false);
    return true;
}

}  // namespace ink
