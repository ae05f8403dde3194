#pragma once

#include <vector>

#include "game/core/Singleton.h"
#include "game/shop/CartEntry.h"

namespace ink {

/// The paid order lines on their way, each with its own countdown. When a line is due its boxes appear at the
/// cardbox spawner; the delivery panel shows the first line and can bring it at once.
class OrdersManager final : public Singleton<OrdersManager> {
public:
    void Describe(Fields& fields) override;

    /// No line waits less than this in all, or more than `longestWait`.
    static constexpr float shortestWait = 3;
    static constexpr float longestWait = 300;

    /// Restores the saved lines; a line whose item the catalogue no longer has is logged and dropped.
    void InitOrders();
    /// Times the new lines one after the other behind the last pending one, and saves them with the next timed save.
    void AddOrders(std::vector<CartEntry> lines);
    /// Takes the time spent away off every line; the due ones arrive with the next tick.
    void UpdateOrders(float timePassed);
    /// Brings the first line at once, when there is one.
    void SpeedUpCurrentOrder();
    /// Null when nothing is on its way.
    const CartEntry* GetFirstOrder() const { return orders.empty() ? nullptr : &orders.front(); }
    const std::vector<CartEntry>& Orders() const { return orders; }
    /// The lines into the save: written at once when forced, else with the timed save.
    void SaveData(bool force);

    /// The upper bound of a new line's wait, for a player with so many completed purchases.
    float UpperWait(int purchasesDone) const;

private:
    void OnStart() override;
    void Update() override;
    void OnTimedSave() { SaveData(false); }
    void SpawnOrderedProducts(const CartEntry& order);
    void ShowDeliveryReady();
    void ShowFirstOrder();

    std::vector<CartEntry> orders;
    float nextOrderAwaitTimeMin = 5;  // seconds
    float orderAwaitTimeMax = 5;      // seconds
    float orderAwaitMaxChange = 30;   // seconds per completed purchase
    float maxAwait = 180;             // seconds
    float updateTimeout = 1;          // seconds
    double lastUpdateChange = 0;      // game time of the last tick
    /// Until the saved lines are back, the empty list must not replace them in the save.
    bool restored = false;
};

}  // namespace ink
