#include "game/checkout/PaymentObject.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/render/Outline.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutClient.h"
#include "game/core/GameManager.h"
#include "game/shop/Environment.h"
#include "game/shop/Store.h"

namespace ink {

INK_REGISTER(PaymentObject);

namespace {

constexpr float cashShrink = 0.3f;  // seconds
constexpr float cashGone = 0.4f;    // seconds

Checkout* FirstCheckout() {
    if (!Environment::Instance) return nullptr;
    const Store* store = Environment::Instance->GetStore();
    if (!store || store->GetCheckouts().empty()) return nullptr;
    return store->GetCheckouts().front().get();
}

}  // namespace

PaymentObject::PaymentObject() {
    needOutline = true;
    autoLoseFocusOnInteraction = true;
    longClickTime = 1.5f;
    SetCanInteract(true);
}

void PaymentObject::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("PaymentType", PaymentType)("outlineFast", outlineFast);
}

void PaymentObject::Init(CheckoutClient& client, bool mobile) {
    SetTappable(false);
    storeClient = &client;
    isMobilePayment = mobile;
    const Checkout* checkout = FirstCheckout();
    const bool noWorker = checkout && !checkout->IsOccupiedByWorker();
    const bool served = checkout && checkout->CurrentClient() == &client;
    Log::Info(
        "PAYMENT OBJECT \nisMobilePayment: {}\n!checkout.IsOccupiedByWorker: {}\ncheckout.CurrentClient == "
        "storeClient: {}",
        mobile, noWorker, served);
    if (!(mobile || (noWorker && served))) return;
    Ref<PaymentObject> self = this;
    auto allow = [self] {
        if (self) self->SetTappable(true);
    };
    if (GameManager::Instance) {
        GameManager::Instance->DelayedAction(tapDelay, allow);
    } else {
        After(tapDelay, allow);
    }
}

void PaymentObject::SetTappable(bool flag) {
    canInteractWithoutAim = flag;
    SetCanInteract(flag);
    ShowOutline(flag);
}

void PaymentObject::OnInteractionAction(InteractionSystem&) {
    if (!CanInteract() || !storeClient) return;
    // The first tap takes the object out of play: a second one starts no second payment.
    SetCanInteract(false);
    canInteractWithoutAim = false;
    if (PaymentType == CheckoutType::Card) {
        ShowOutline(false);
        storeClient->PayByCard(transform());
        return;
    }
    ShowOutline(false);
    TweenScale(transform(), Vec3{0}, cashShrink);
    storeClient->PayByCash(isMobilePayment);
    Destroy(object(), cashGone);
}

void PaymentObject::ShowOutlineImpl(bool flag) {
    if (outlineFast) {
        outlineFast->SetEnabled(flag);
    } else {
        Interactable::ShowOutlineImpl(flag);
        return;
    }
    ReadyForInteraction = flag;
}

}  // namespace ink
