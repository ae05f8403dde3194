/*
 * Shows one hotel look as a tile and buys it on a click. SetProduct only stores the look and
 * subscribes, so Render has to be called once for the texts to appear; after that a language
 * change repeats it. ElementBought is shared by all tiles: a purchase on one makes every
 * subscribed tile read its selection again, which is how the tile chosen before loses its mark.
 */
#include "game/ui/hotel/HotelThemeElementUI.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/text/Numbers.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/core/GameManager.h"
#include "game/core/SoundEngine.h"
#include "game/hotel/HotelThemeProducts.h"

namespace ink {

INK_REGISTER(HotelThemeElementUI);

namespace {

constexpr char chooseKey[] = "UI_CHOOSE";

void PlayUI(UIClipType clip) {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(clip);
}

}  // namespace

void HotelThemeElementUI::Describe(Fields& fields) {
    fields("nameLabel", nameLabel)("image", image)("priceLabel", priceLabel);
    fields("ownedGroup", ownedGroup)("notOwnedGroup", notOwnedGroup)("priceCurrencyTag", priceCurrencyTag);
    fields.Operation("OnBuyClick", this, &HotelThemeElementUI::OnBuyClick);
}

void HotelThemeElementUI::SetProduct(HotelThemeProduct* product) {
    hotelThemeProduct = product;
    // Unsubscribing first leaves one subscription however often a product is set; otherwise a
    // handler could run several times for one event.
    ElementBought.Unsubscribe(this);
    Service<Localization>().LocaleChanged.Unsubscribe(this);
    ElementBought.Subscribe(this, &HotelThemeElementUI::UpdateSelected);
    Service<Localization>().LocaleChanged.Subscribe(this, &HotelThemeElementUI::Render);
}

void HotelThemeElementUI::Render() {
    if (!hotelThemeProduct) return;
    if (nameLabel) nameLabel->SetText(hotelThemeProduct->GetName());
    if (image) image->SetTexture(hotelThemeProduct->GetUiSprite());
    if (priceLabel) {
        const Localization& texts = Service<Localization>();
        const float price = hotelThemeProduct->UnitPrice();
        // A price of 0 shows the choose text instead of an amount, or nothing when the language
        // has no such text.
        if (price != 0) {
            priceLabel->SetText(texts.Get("UI_BUY") + " " + FormatNumber(price) + priceCurrencyTag);
        } else {
            priceLabel->SetText(texts.Has(chooseKey) ? texts.Get(chooseKey) : "");
        }
    }
    UpdateSelected();
}

void HotelThemeElementUI::UpdateSelected() {
    // A tile without a product counts as not selected and shows the not-owned marks.
    const bool selected = hotelThemeProduct && hotelThemeProduct->IsSelected();
    if (ownedGroup) ownedGroup->SetActive(selected);
    if (notOwnedGroup) notOwnedGroup->SetActive(!selected);
}

void HotelThemeElementUI::OnBuyClick() {
    GameManager* game = GameManager::Instance;
    if (!hotelThemeProduct || !game) return;
    // Whole dollars: a look of 99.90 costs 99.
    const int price = static_cast<int>(std::trunc(hotelThemeProduct->UnitPrice()));
    if (game->HasEnoughDollars(price)) {
        // The look is selected before the event is raised, because the tiles answer the event by
        // reading IsSelected.
        hotelThemeProduct->SetSelected();
        game->DecreaseDollars(static_cast<float>(price));
        ElementBought.Raise();
        PlayUI(UIClipType::NOTIFICATION);
    } else {
        game->ShowBankTab();
        // After the bank's own sound, which would cut it off.
        PlayUI(UIClipType::WRONG);
    }
}

}  // namespace ink
