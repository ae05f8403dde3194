/*
 * Tracks the first pending order and turns its remaining seconds into a time text and a premium
 * price. `UpdateNextDelivery` is the regular input and compares each call with two flags to tell a
 * new order, an unchanged one and none apart. `ShowDeliveryReady` marks the shown order as
 * arrived, which makes the next order count as new. Two delayed tasks hide the panel and the
 * arrival notice.
 */
#include "game/ui/shop/NextDeliveryScreen.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/core/Utils.h"
#include "game/reporting/RewardedType.h"
#include "game/shop/CartEntry.h"
#include "game/shop/OrdersManager.h"
#include "game/tattoo/TattooingManager.h"

namespace ink {

INK_REGISTER(NextDeliveryScreen);

void NextDeliveryScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("TimeLabel", TimeLabel)("DeliveryReady", DeliveryReady)("premiumPrice", premiumPrice);
    fields("premiumSpeed", premiumSpeed)("advertSpeed", advertSpeed);
    fields.Operation("SpeedUpPremium", this, &NextDeliveryScreen::SpeedUpPremium);
    fields.Operation("SpeedUpAdvert", this, &NextDeliveryScreen::SpeedUpAdvert);
}

// The division is truncated before 1 is added: 45 seconds gives 1 + 1 = 2, and from 270 seconds on
// the result stays at 10.
int NextDeliveryScreen::SpeedUpPrice(float seconds) {
    if (seconds < 0.01f) return 0;
    return std::min(static_cast<int>(seconds / 30) + 1, 10);
}

void NextDeliveryScreen::Show() {
    if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(UIClipType::NOTIFICATION);
    BaseUIScreen::Show();
}

void NextDeliveryScreen::UpdateNextDelivery(const CartEntry* order) {
    // True when an order appears or disappears, or when another follows an arrived one without a
    // gap. In the last case `showingOrder` does not change, so the arrived flag is needed to bring
    // the speed-up buttons back.
    if ((order != nullptr) != showingOrder || (order && shownOrderArrived)) {
        shownOrderArrived = false;
        if (order) {
            // A hide left over from the previous order must not close the panel on this one.
            hiding.Stop();
            if (premiumSpeed) premiumSpeed->SetActive(true);
            if (advertSpeed) advertSpeed->SetActive(true);
            if (!IsVisible() && !TattooingManager::PlayerPaints()) Show();
        } else {
            hiding = After(hideDelay, [this] {
                // Checked again when the delay ends, as an order may have come in meanwhile.
                if (!showingOrder) Hide();
            });
        }
        showingOrder = order != nullptr;
    }
    if (order) UpdateRemainingTime(order->RemainingOrderTime());
}

void NextDeliveryScreen::UpdateRemainingTime(float seconds) {
    TimeLabel->SetText(LocalizationManager::GetLocalizedString("UI_NEXT_DELIVERY") + " " + Utils::FormatTime(seconds));
    // Kept for `SpeedUpPremium`, which charges this number, so the player pays the price last
    // written to the label.
    premiumVal = SpeedUpPrice(seconds);
    premiumPrice->SetText("<sprite index=1> " + std::to_string(premiumVal));
}

void NextDeliveryScreen::ShowDeliveryReady() {
    UpdateRemainingTime(0);
    TweenPunchScale(TimeLabel->transform(), Vec3{0.2f}, 0.7f, 5, 1);
    Log::Info("Showing delivery ready! {:.2f}", Time::Now());
    if (premiumSpeed) premiumSpeed->SetActive(false);
    if (advertSpeed) advertSpeed->SetActive(false);
    // Set before the early return below, so that the next order is recognised even if the notice
    // was not shown.
    shownOrderArrived = true;
    // The painting of a tattoo is not interrupted: the panel comes back with what it shows once it is done.
    if (TattooingManager::PlayerPaints()) return;
    if (!IsVisible()) Show();
    DeliveryReady->SetActive(true);
    // Without this stop, the timer of an earlier notice would cut a new one short.
    readyHiding.Stop();
    readyHiding = After(readyShowTime, [this] { DeliveryReady->SetActive(false); });
}

void NextDeliveryScreen::SpeedUpPremium() {
    GameManager& game = *GameManager::Instance;
    SoundEngine* sound = SoundEngine::Instance;
    // Nothing is charged when no order is left to speed up.
    if (!OrdersManager::Instance || !OrdersManager::Instance->GetFirstOrder()) return;
    if (game.HasEnoughPremium(premiumVal)) {
        if (sound) sound->PlayUIClip(UIClipType::CLICK);
        game.DecreasePremium(premiumVal);
        OrdersManager::Instance->SpeedUpCurrentOrder();
    } else {
        game.ShowBankTab();
        // After the bank's own sound, which would cut it off.
        if (sound) sound->PlayUIClip(UIClipType::WRONG);
    }
}

void NextDeliveryScreen::SpeedUpAdvert() {
    if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(UIClipType::CLICK);
    GameManager::Instance->ShowRewarded(RewardedType::SPEED_UP_DEILIVERY, false);
}

}  // namespace ink
