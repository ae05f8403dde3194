/*
 * Counts down paid order lines and turns due ones into boxes. InitOrders refills the list from the
 * save and has to run before SaveData has any effect. AddOrders appends lines with staggered
 * waits, Update takes a step off every line per interval and delivers those that run out, and
 * SpeedUpCurrentOrder delivers the first at once. Both ways of delivering take the line out of the
 * list before its boxes are spawned, and end with a forced save.
 */
#include "game/shop/OrdersManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "game/core/GameManager.h"
#include "game/save/DataSaver.h"
#include "game/shop/Environment.h"
#include "game/shop/GeneralProduct.h"
#include "game/shop/ProductData.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(OrdersManager);

void OrdersManager::Describe(Fields& fields) {
    fields("nextOrderAwaitTimeMin", nextOrderAwaitTimeMin)("orderAwaitTimeMax", orderAwaitTimeMax);
    fields("orderAwaitMaxChange", orderAwaitMaxChange)("maxAwait", maxAwait)("updateTimeout", updateTimeout);
}

void OrdersManager::OnStart() {
    if (DataSaver* saver = DataSaver::Instance) saver->OnTimedSave.Subscribe(this, &OrdersManager::OnTimedSave);
}

void OrdersManager::InitOrders() {
    orders.clear();
    for (const OrderRecord& record : DataSaver::Instance->LoadOrders()) {
        CartEntry line{record};
        if (!line.SetProduct()) {
            Log::Error("Dropping a saved order of {} boxes: there is no {} with id {}", record.amount,
                       record.productType == ProductType::Furniture ? "furniture" : "product", record.productId);
            continue;
        }
        // A negative amount is raised by its own size, so -3 becomes 0 and the line brings no
        // boxes.
        if (record.amount < 0) line.Increase(-record.amount);
        // The lower bound is 0, not shortestWait, because a restored line may have been nearly due
        // when it was saved.
        line.SetOrderTime(std::clamp(record.remainingOrderTime, 0.0f, longestWait));
        orders.push_back(line);
    }
    // From now on every write carries the lines with the time they have left, not the time of their last save.
    if (!restored) DataSaver::Instance->OnBeforeWrite.Subscribe(this, [this] { SaveData(false); });
    // Set even when the save held no lines, since SaveData does nothing before this. It also keeps
    // a second restore from subscribing again.
    restored = true;
    // The first interval starts here, so time that passed before the restore does not trigger a
    // tick.
    lastUpdateChange = Time::Now();
    Log::Info("Has loaded orders :{}", orders.size());
    if (!orders.empty()) ShowFirstOrder();
}

float OrdersManager::UpperWait(int purchasesDone) const {
    // With the default fields, no purchases give 5 seconds, two give 5 + 30 * 2 = 65, and six give
    // 185, which is capped at 180.
    return std::min(orderAwaitTimeMax + orderAwaitMaxChange * static_cast<float>(purchasesDone), maxAwait);
}

void OrdersManager::AddOrders(std::vector<CartEntry> lines) {
    const int done = DataSaver::Instance ? DataSaver::Instance->GetOrdersDone() : 0;
    // Keeps the random range from being reversed when the upper bound falls below the minimum.
    const float upper = std::max(UpperWait(done), nextOrderAwaitTimeMin);
    float time = orders.empty() ? 0 : orders.back().RemainingOrderTime();
    const int added = static_cast<int>(lines.size());
    for (CartEntry& line : lines) {
        // Each wait builds on the one before: behind a line with 40 seconds left, draws of 20 and
        // 10 give 60 and 70. Lines that would pass longestWait all get that same wait.
        time = std::clamp(time + Random::Range(nextOrderAwaitTimeMin, upper), shortestWait, longestWait);
        line.SetOrderTime(time);
        orders.push_back(line);
    }
    ShowFirstOrder();
    SaveData(false);
    if (GameManager* game = GameManager::Instance) game->OnNewOrders.Raise(added);
}

void OrdersManager::Update() {
    if (Time::Now() - lastUpdateChange <= updateTimeout) return;
    lastUpdateChange = Time::Now();
    std::vector<CartEntry> kept;
    bool delivered = false;
    // A delivery may save, so the list is settled before anything is spawned.
    std::vector<CartEntry> due;
    for (CartEntry& order : orders) {
        if (order.DecreaseTime(updateTimeout)) {
            due.push_back(order);
        } else {
            kept.push_back(order);
        }
    }
    if (!due.empty()) {
        // The list is replaced only when something is due; otherwise the countdowns have already
        // changed in place and the copies are dropped.
        orders = std::move(kept);
        delivered = true;
        for (const CartEntry& order : due) {
            SpawnOrderedProducts(order);
            ShowDeliveryReady();
        }
    }
    if (delivered) {
        // Forced, so that delivered lines leave the save at once. The panel goes back to the first
        // pending line on the next tick without a delivery.
        SaveData(true);
    } else {
        ShowFirstOrder();
    }
}

void OrdersManager::SpawnOrderedProducts(const CartEntry& order) {
    Log::Info("Spawning ordered products {:.2f}", Time::Now());
    Environment* environment = Environment::Instance;
    GeneralProduct* definition = order.Product();
    if (!environment || !definition) return;
    for (int box = 0; box < order.Amount(); ++box) {
        if (auto* product = dynamic_cast<ProductData*>(definition)) {
            // Products have their own way of spawning; other items need a box template, and
            // without one no box appears.
            environment->SpawnSingleCardbox(*product);
        } else if (const Template* prefab = definition->CardboxPrefab()) {
            environment->SpawnCardbox(*prefab, *definition, definition->AmountInBox());
        }
    }
    environment->SaveCardboxes(false);
}

void OrdersManager::UpdateOrders(float timePassed) {
    for (CartEntry& order : orders) order.DecreaseTime(timePassed);
    if (orders.empty()) return;
    ShowFirstOrder();
    SaveData(false);
}

void OrdersManager::SpeedUpCurrentOrder() {
    if (orders.empty()) return;
    // A copy, because erasing the front would leave a reference dangling. The line is gone before
    // its boxes spawn, so a save made meanwhile does not include it.
    const CartEntry first = orders.front();
    orders.erase(orders.begin());
    SpawnOrderedProducts(first);
    ShowDeliveryReady();
    SaveData(true);
}

void OrdersManager::SaveData(bool force) {
    if (!restored || !DataSaver::Instance) return;
    std::vector<OrderRecord> records;
    records.reserve(orders.size());
    for (const CartEntry& order : orders) records.push_back(order.Record());
    DataSaver::Instance->SaveOrders(records, force);
}

void OrdersManager::ShowDeliveryReady() {
    if (MainUIManager* screens = GameManager::Screens()) screens->ShowDeliveryReady();
}

void OrdersManager::ShowFirstOrder() {
    // The pointer leads into the list, or is null when that is empty, and adding or removing lines
    // can invalidate it.
    if (MainUIManager* screens = GameManager::Screens()) screens->UpdateNextDelivery(GetFirstOrder());
}

}  // namespace ink
