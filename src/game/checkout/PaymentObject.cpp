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

/// The counter that serves this customer, else the store's first, which the rules of the shop look at.
Checkout* ServingCheckout(const CheckoutClient* client) {
    if (!Environment::Instance) return nullptr;
    const Store* store = Environment::Instance->GetStore();
    if (!store || store->GetCheckouts().empty()) return nullptr;
    for (const Ref<Checkout>& checkout : store->GetCheckouts()) {
        if (checkout && client && checkout->CurrentClient() == client) return checkout.get();
    }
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
    settled = false;
    const Checkout* checkout = ServingCheckout(&client);
    Log::Info(
        "PAYMENT OBJECT \nisMobilePayment: {}\n!checkout.IsOccupiedByWorker: {}\ncheckout.CurrentClient == "
        "storeClient: {}",
        mobile, checkout && !checkout->IsOccupiedByWorker(), checkout && checkout->CurrentClient() == &client);
    Ref<PaymentObject> self = this;
    auto settle = [self] {
        if (!self) return;
        self->settled = true;
        self->RefreshTappable();
    };
    if (GameManager::Instance) {
        GameManager::Instance->DelayedAction(tapDelay, settle);
    } else {
        After(tapDelay, settle);
    }
}

void PaymentObject::SetBlocked(bool flag) {
    blocked = flag;
    if (blocked) SetTappable(false);
    RefreshTappable();
}

bool PaymentObject::MayBeTapped() const {
    if (!storeClient || blocked) return false;
    if (isMobilePayment) return true;
    // Only the player at the very counter that serves this customer takes the money, and only while no cashier
    // works it: the payment screens act on the counter the player sits at.
    const Checkout* checkout = ServingCheckout(storeClient.get());
    return checkout && checkout->CurrentClient() == storeClient.get() && checkout->PlayerServes();
}

void PaymentObject::RefreshTappable() {
    if (!settled || taken) return;
    SetTappable(MayBeTapped());
}

void PaymentObject::SetTappable(bool flag) {
    canInteractWithoutAim = flag;
    SetCanInteract(flag);
    ShowOutline(flag);
}

void PaymentObject::OnInteractionAction(InteractionSystem&) {
    if (taken || !CanInteract() || !MayBeTapped()) return;
    // The first tap takes the object out of play: a second one starts no second payment.
    taken = true;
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
