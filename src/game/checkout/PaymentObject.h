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

    /// Called right after the object appears in the customer's hand. It can be tapped a second later when the
    /// payment is mobile, or while the player sits at the counter serving this customer and no worker is there.
    void Init(CheckoutClient& client, bool isMobilePayment);
    /// Follows a change at the counter (a cashier came or went, the player sat down or stood up): tappable
    /// exactly while the tap rule holds.
    void RefreshTappable();
    /// The tap rule.
    bool MayBeTapped() const;
    /// Keeps the object out of reach of taps whatever the rule says, or gives it back to the rule.
    void SetBlocked(bool flag);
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
    bool settled = false;  // the second after Init has passed
    bool taken = false;    // tapped once: out of play
    bool blocked = false;
    Ref<Outline> outlineFast;
};

}  // namespace ink
