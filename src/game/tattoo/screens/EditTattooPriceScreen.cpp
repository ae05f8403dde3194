/*
 * Edits the price of one tattoo design with the slider of its base class. Init must come first: it
 * keeps the design and the callback and sets the range. ValueChangeCheck then refreshes the
 * figures, and ConfirmPrice stores the result, tells the opener and the listeners, and leaves.
 */
#include "game/tattoo/screens/EditTattooPriceScreen.h"

#include "engine/content/Fields.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/tattoo/TattooData.h"
#include "game/ui/ActionsScreen.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/shop/ShopScreen.h"

namespace ink {

INK_REGISTER(EditTattooPriceScreen);

void EditTattooPriceScreen::Describe(Fields& fields) {
    PriceSliderScreen::Describe(fields);
    fields("ToChange", ToChange);
}

void EditTattooPriceScreen::OnCreate() {
    PriceSliderScreen::OnCreate();
}

void EditTattooPriceScreen::Init(TattooData& pd, std::function<void()> changed) {
    onChanged = std::move(changed);
    // Set before the slider is touched, because ValueChangeCheck does nothing without a product.
    editedProduct = &pd;
    ShowItem(pd.GetName(), pd.CataloguePicture(), pd.MarketPrice(), pd.MarketPrice());
    const float current = pd.MyStorePrice();
    SetRange(pd.MarketPrice(), pd.MaxValue(), current, pd.PremiumPriceFactor(), pd.MarketPrice());
    UpdateSlider(current);
    ValueChangeCheck();
}

void EditTattooPriceScreen::ValueChangeCheck() {
    if (!editedProduct) return;
    UpdatePrice(editedProduct->MarketPrice(), editedProduct->PremiumCountFactor());
    UpdateProfit(editedProduct->GetPrice());
}

void EditTattooPriceScreen::Show() {
    PriceSliderScreen::Show();
    OnShow.Raise();
}

void EditTattooPriceScreen::ConfirmPrice() {
    // When the surcharge is not paid, nothing is stored, no one is told and the editor stays open.
    if (!PaySurcharge(UIClipType::NOTIFICATION)) return;
    // The price is stored before the callback runs, since the album's tile reads it back from the
    // design.
    if (editedProduct) editedProduct->MyStorePrice(GetInputPrice());
    if (onChanged) onChanged();
    OnChanged.Raise();
    Leave();
}

void EditTattooPriceScreen::Leave() {
    GameManager* game = GameManager::Instance;
    MainUIManager* ui = game ? game->mainUIManager.get() : nullptr;
    // Without a visible shop computer behind the editor, the ordinary close of the base class
    // applies.
    if (!ui || !ui->ShopScreen || !ui->ShopScreen->IsVisible()) {
        PriceSliderScreen::Leave();
        return;
    }
    // The overlay becomes current again beneath the computer, whose own close gives the hands back.
    ui->ShowScreenOverlap(*ui->ActionsScreen);
}

}  // namespace ink
