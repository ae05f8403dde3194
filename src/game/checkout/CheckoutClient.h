#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "game/checkout/CheckoutTypes.h"

namespace ink {

class Checkout;
class HotelClient;
class HotelKeyObject;
class PaymentObject;
class TattooScanObject;

/// Whoever stands in a checkout's queue and pays at its counter. The counter asks no more of a customer than this,
/// so that any kind of visitor can be served at it; the shop's customer is the one the game sends.
class CheckoutClient : public Component {
public:
    /// Walk up to this queue place. False when no path leads there: the customer stays where it stands and tries
    /// again a little later, so one blocked step does not hold up the queue behind it.
    virtual bool MoveInQueue(Transform& place) = 0;
    /// Choose cash or card and hold the payment object out.
    virtual void StartPayment() = 0;
    /// The payment object is out (or the payment was taken).
    virtual bool StartedPayment() const = 0;
    /// How the customer pays, once StartPayment has chosen.
    virtual CheckoutType PaymentKind() const = 0;
    /// A cashier came (`occupied`) or went: the payment object is tappable only while no worker serves and the
    /// player sits at the counter. The counter also calls this when the player takes or leaves the seat.
    virtual void OnCheckoutOccupyByWorkerChanged(bool occupied) { (void)occupied; }
    /// A finished tattoo waits to be paid for.
    virtual bool HasDoneTattoo() const { return false; }
    /// Lays the token of the finished tattoo out at the money point; a tap on it runs `clicked`. It becomes tappable a
    /// second later only with `allowDelayedInteraction`. Null for a customer without a finished tattoo.
    virtual TattooScanObject* StartTattooScanObject(std::function<void()> clicked, bool allowDelayedInteraction) {
        (void)clicked;
        (void)allowDelayedInteraction;
        return nullptr;
    }
    /// Takes the token away, once it is scanned.
    virtual void HideTattooScanObject() {}
    /// The hotel part of a guest who rents a room; null for everyone else.
    virtual ink::HotelClient* HotelClient() const { return nullptr; }
    /// Lays the room key from `keySpawnPoint` onto `keyPoint`; a tap on it runs `keyClicked`. It becomes tappable half
    /// a second later only with `allowDelayedInteraction`. Null for a customer who is no hotel guest.
    virtual HotelKeyObject* StartHotelKey(Transform& keySpawnPoint, Transform& keyPoint,
                                          std::function<void()> keyClicked, bool allowDelayedInteraction) {
        (void)keySpawnPoint;
        (void)keyPoint;
        (void)keyClicked;
        (void)allowDelayedInteraction;
        return nullptr;
    }
    /// Takes the key away, once it is tapped.
    virtual void HideKey() {}
    /// The stay is paid: the guest takes its card back and keeps to the hotel instead of leaving the shop.
    virtual void OnHotelStayPaid() {}
    /// The payment went through: leave the shop.
    virtual void LeaveShop() = 0;

    /// The tapped payment object hands over the card, laid down from `card`, or the cash; each ends with the
    /// counter's StartPayment.
    virtual void PayByCard(Transform& card) = 0;
    virtual void PayByCash(bool isMobilePayment) = 0;
};

}  // namespace ink
