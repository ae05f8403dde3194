#pragma once

#include "engine/tasks/Routine.h"
#include "game/ui/BaseUIScreen.h"

namespace ink {

class CartEntry;
class Label;
class SceneObject;

/// The delivery panel: the time until the first pending order arrives, with two ways to bring it at once, and a
/// short notice when boxes have arrived. It hides a little after the last order is gone.
class NextDeliveryScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    /// Null when nothing is on its way.
    void UpdateNextDelivery(const CartEntry* order);
    void ShowDeliveryReady();
    void UpdateRemainingTime(float seconds);
    void SpeedUpPremium();
    void SpeedUpAdvert();
    void Show() override;

    /// The premium price of bringing an order now: one per started half minute, at most ten, none when it is due.
    static int SpeedUpPrice(float seconds);
    int PremiumValue() const { return premiumVal; }
    /// An order on its way is shown.
    bool ShowsOrder() const { return showingOrder; }

    static constexpr float hideDelay = 2.5f;   // seconds after the last order
    static constexpr float readyShowTime = 3;  // seconds

private:
    Ref<Label> TimeLabel;
    Ref<SceneObject> DeliveryReady;
    Ref<Label> premiumPrice;
    Ref<SceneObject> premiumSpeed;
    Ref<SceneObject> advertSpeed;
    /// An order is shown; the panel goes a little after it is not.
    bool showingOrder = false;
    /// The shown order has arrived, so the next one shown is another.
    bool shownOrderArrived = false;
    int premiumVal = 0;
    RoutineHandle hiding;
    RoutineHandle readyHiding;
};

}  // namespace ink
