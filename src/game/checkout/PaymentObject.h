#pragma once

#include "game/checkout/CheckoutTypes.h"
#include "game/interaction/Interactable.h"

namespace ink {

class CheckoutClient;
class Outline;

/// The cash or the card that a paying customer holds out. The player taps it to start the payment; the first tap
/// takes it out of play, so that one customer cannot be paid twice.
class PaymentObject : public Interactable {
public:
    PaymentObject();
    void Describe(Fields& fields) override;

    /// Called right after the object appears in the customer's hand. It can be tapped after a second when the
    /// payment is mobile, or when the store's first checkout serves this customer with no worker at it.
    void Init(CheckoutClient& client, bool isMobilePayment);
    /// Makes the object tappable or not, with its outline.
    void SetTappable(bool flag);

    CheckoutType GetPaymentType() const { return PaymentType; }
    CheckoutClient* GetClient() const { return storeClient; }

    void OnInteractionAction(InteractionSystem& sourceContext) override;

    /// Seconds before a handed object may be tapped.
    static constexpr float tapDelay = 1;

protected:
    void ShowOutlineImpl(bool flag) override;

private:
    CheckoutType PaymentType = CheckoutType::Cash;
    Ref<CheckoutClient> storeClient;
    bool isMobilePayment = false;
    Ref<Outline> outlineFast;
};

}  // namespace ink
