#include "game/ui/shop/EditPriceScreen.h"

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
#include "game/shop/Environment.h"
#include "game/shop/ProductData.h"

namespace ink {

INK_REGISTER(EditPriceScreen);

namespace {

constexpr std::string_view dollarSprite = "<sprite=0>";

std::string Money(float value) {
    return FormatNumber(value, "0.00", Culture::Current);
}

}  // namespace

void EditPriceScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("Price", Price)("CostLabel", CostLabel).Required("Cost", Cost).Required("MarketPrice", MarketPrice);
    fields.Required("Profit", Profit).Required("ProductName", ProductName).Required("PremiumPrice", PremiumPrice);
    fields("ProductImage", ProductImage)("scaled", scaled).Required("Slider", Slider);
    fields.Operation("OnIncreaseClick", this, &EditPriceScreen::OnIncreaseClick);
    fields.Operation("OnDecreaseClick", this, &EditPriceScreen::OnDecreaseClick);
    fields.Operation("ConfirmPrice", this, &EditPriceScreen::ConfirmPrice);
    fields.Operation("Cancel", this, &EditPriceScreen::Cancel);
}

void EditPriceScreen::OnCreate() {
    BaseUIScreen::OnCreate();
}

void EditPriceScreen::OnStart() {
    if (listening) return;
    listening = true;
    Slider->onValueChanged.Subscribe(this, [this](float value) { UpdateDisplayedPrice(value); });
}

float EditPriceScreen::ReferenceFactor(float currentPrice, float premiumPriceFactor, float marketPrice) {
    if (marketPrice > 0 && currentPrice > premiumPriceFactor * marketPrice) return currentPrice / marketPrice;
    return premiumPriceFactor;
}

int EditPriceScreen::PremiumFor(float price, float referenceFactor, float marketPrice, float premiumCountFactor) {
    if (marketPrice <= 0 || referenceFactor >= price / marketPrice) return 0;
    const float over = (price - referenceFactor * marketPrice) * 2.0f * premiumCountFactor;
    return static_cast<int>(std::trunc(over)) + 1;
}

void EditPriceScreen::Init(ProductData& product) {
    editedProduct = &product;
    OnStart();
    Cost->SetText(std::string(dollarSprite) + FormatNumber(product.GetPrice(), Culture::Current));
    std::string market = LocalizationManager::GetLocalizedString("UI_MARKET_PRICE");
    for (char& c : market) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    MarketPrice->SetText(market + " " + std::string(dollarSprite) + Money(product.MarketPrice()));
    if (scaled) scaled->SetScaling(true);
    if (ProductImage) ProductImage->SetTexture(product.ProductSprite());
    ProductName->SetText(LocalizationManager::GetLocalizedString(product.GetName()));

    minValue = product.GetPrice();
    maxValue = product.MaxValue();
    const float current = product.MyStorePrice();
    referencePriceFactor = ReferenceFactor(current, product.PremiumPriceFactor(), product.MarketPrice());

    Slider->SetRange(minValue, maxValue);
    Slider->SetValueWithoutNotify(current);
    UpdateDisplayedPrice(Slider->Value());
    if (CostLabel) CostLabel->object().SetActive(true);
    Cost->object().SetActive(true);
}

void EditPriceScreen::UpdateDisplayedPrice(float value) {
    Price->SetText(std::string(dollarSprite) + " " + Money(value));
    premiumValue = 0;
    if (editedProduct) {
        // The surcharge follows the displayed cents: a price that reads the same costs the same.
        premiumValue = PremiumFor(GetInputPrice(), referencePriceFactor, editedProduct->MarketPrice(),
                                  editedProduct->PremiumCountFactor());
    }
    PremiumPrice->SetText("<sprite index=1> " + std::to_string(premiumValue));
    const float unit = editedProduct ? editedProduct->GetPrice() : 0;
    Profit->SetText(std::string(dollarSprite) + Money(GetInputPrice() - unit));
}

float EditPriceScreen::GetInputPrice() const {
    std::string_view text = Price->Text();
    if (text.starts_with(dollarSprite)) text.remove_prefix(dollarSprite.size());
    if (const auto value = ParseNumber(text, Culture::Current)) return *value;
    Log::Error("The price editor cannot read its own price \"{}\"", text);
    return Slider->Value();
}

void EditPriceScreen::OnIncreaseClick() {
    Slider->SetValue(GetInputPrice() + priceStep);
}

void EditPriceScreen::OnDecreaseClick() {
    Slider->SetValue(GetInputPrice() - priceStep);
}

void EditPriceScreen::Cancel() {
    if (scaled) scaled->SetScaling(false);
    if (GameManager::Instance) GameManager::Instance->ShowInGame();
}

void EditPriceScreen::ConfirmPrice() {
    GameManager* game = GameManager::Instance;
    if (!editedProduct || !game) return;
    if (premiumValue != 0 && !game->HasEnoughPremium(premiumValue)) {
        Hide();
        if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(UIClipType::WRONG);
        game->ShowInGame();
        game->ShowBankTab();
        return;
    }
    if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(UIClipType::CLICK);
    if (premiumValue > 0) game->DecreasePremium(premiumValue);
    if (scaled) scaled->SetScaling(false);
    const float price = GetInputPrice();
    editedProduct->MyStorePrice(price);
    if (Environment::Instance) Environment::Instance->UpdatePrices(*editedProduct, price);
    game->ShowInGame();
}

}  // namespace ink
