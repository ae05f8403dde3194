/*
 * Runs the bank's offers that are paid for by watching a video. A video offer shows a free text in
 * place of a price, written at creation and again, once the texts are ready, on each enabling or
 * language change. PerformOffer passes the offer's type and amount to the advertising manager. The
 * currency variant adds the amount with its currency icon and a label for the video.
 */
#include "game/ui/shop/BankOfferElement.h"

#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Label.h"
#include "game/core/SoundEngine.h"
#include "game/reporting/AdvertisingManager.h"

namespace ink {

INK_REGISTER(BankOfferElement);
INK_REGISTER(BankCurrencyOfferElement);

void BankOfferElement::Describe(Fields& fields) {
    fields("Price", Price)("isVideo", isVideo)("VideoType", VideoType)("freeString", freeString);
    fields.Operation("PerformOffer", this, &BankOfferElement::PerformOffer);
}

void BankOfferElement::OnCreate() {
    Init();
}

void BankOfferElement::OnEnable() {
    Service<Localization>().LocaleChanged.Subscribe(this, &BankOfferElement::OnLocaleChanged);
    OnLocaleChanged();
}

void BankOfferElement::OnDisable() {
    Service<Localization>().LocaleChanged.Unsubscribe(this);
}

void BankOfferElement::Init() {
    UpdateLabels(true);
}

void BankOfferElement::UpdateLabels(bool setPrice) {
    // Offers that are not videos keep the price text they already have.
    if (setPrice && isVideo && Price) Price->SetText(Service<Localization>().Get(freeString));
}

void BankOfferElement::OnLocaleChanged() {
    if (!isVideo) return;
    // Stops a wait still running, so that quick language changes leave one routine pending.
    pricing.Stop();
    pricing = StartRoutine(ShowFreePrice());
}

Routine BankOfferElement::ShowFreePrice() {
    // The free text is looked up only once the language's texts are ready.
    co_await Service<Localization>().WhenReady();
    UpdateLabels(true);
}

void BankOfferElement::PerformOffer() {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(UIClipType::CLICK);
    // Every offer makes the click sound, but only a video offer goes further here.
    if (!isVideo) return;
    if (AdvertisingManager* ads = AdvertisingManager::Instance)
        ads->ShowReawardedVideo(VideoType, GetAdditionalAmount());
}

void BankCurrencyOfferElement::Describe(Fields& fields) {
    BankOfferElement::Describe(fields);
    fields("CurrencyAmount", CurrencyAmount)("HasPremiumCurrency", HasPremiumCurrency);
    fields("Amount", Amount)("videoLabel", videoLabel);
}

void BankCurrencyOfferElement::Init() {
    // Does the work of the base Init itself, as that one is not called here.
    UpdateLabels(true);
    if (Amount) {
        // An amount of 250 reads "<sprite index=1> 250" for premium currency and has index 0
        // otherwise.
        Amount->SetText((HasPremiumCurrency ? "<sprite index=1> " : "<sprite index=0> ") +
                        std::to_string(CurrencyAmount));
    }
    if (videoLabel) {
        videoLabel->object().SetActive(isVideo);
        // The label follows the language by itself.
        if (isVideo) videoLabel->SetKey("UI_WATCH_VIDEO");
    }
}

}  // namespace ink
