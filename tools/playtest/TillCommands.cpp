// serve till: one sale at the till, played with taps as a player plays it.

#include <array>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/PaymentObject.h"
#include "game/core/GameManager.h"
#include "game/shop/Environment.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooScanObject.h"
#include "playtest/Driver.h"

namespace ink::playtest {

namespace {

/// The bills and coins of the change drawer, largest first, with their buttons' names.
struct Denomination {
    float value;
    std::string_view widget;
};
constexpr std::array<Denomination, 10> change{{{50, "Bills/B50"},
                                               {20, "Bills/B20"},
                                               {10, "Bills/B10"},
                                               {5, "Bills/B5"},
                                               {1, "Bills/B1"},
                                               {0.5f, "Coins/C50"},
                                               {0.25f, "Coins/C25"},
                                               {0.1f, "Coins/C10"},
                                               {0.05f, "Coins/C5"},
                                               {0.01f, "Coins/C1"}}};

Checkout* TheTill() {
    const Store* store = Environment::Instance ? Environment::Instance->GetStore() : nullptr;
    if (!store || store->GetCheckouts().empty()) return nullptr;
    return store->GetCheckouts().front().get();
}

void CollectPayments(Transform& at, std::vector<PaymentObject*>& found) {
    if (!at.object().IsActive()) return;
    if (PaymentObject* payment = at.object().GetComponent<PaymentObject>(); payment && payment->MayBeTapped()) {
        found.push_back(payment);
    }
    for (Transform* child : at.Children()) CollectPayments(*child, found);
}

/// The cash or card that a customer holds out and the player may tap now.
PaymentObject* PaymentHeldOut() {
    std::vector<PaymentObject*> found;
    for (Transform* root : SceneRoots()) CollectPayments(*root, found);
    return found.empty() ? nullptr : found.front();
}

/// The keys that type an amount on the card terminal: "7.18" is K7, Dot, K1, K8.
std::vector<std::string> TerminalKeys(float amount) {
    std::vector<std::string> keys;
    for (const char c : fmt::format("{:.2f}", amount)) keys.push_back(c == '.' ? "Dot" : fmt::format("K{}", c));
    return keys;
}

}  // namespace

void Driver::TapInWorld(const SceneObject& thing) {
    const Camera* camera = Camera::Main();
    if (!camera) throw Failure{"there is no main camera to tap through"};
    Bounds drawn{thing.transform().Position(), Vec3{0}};
    bool any = false;
    for (const Renderer* renderer : thing.GetComponentsInChildren<Renderer>()) {
        if (!any) drawn = renderer->WorldBounds();
        drawn.Encapsulate(renderer->WorldBounds());
        any = true;
    }
    const Vec3 onScreen = camera->WorldToScreenPoint(drawn.center);
    Press(0, Vec2{onScreen});
    Frames(1);
    Release(0);
    Frames(1);
}

void Driver::ServeTill(const Command& command) {
    const auto tapWidget = [this](std::string_view name) {
        Command tap;
        tap.kind = Command::Kind::Tap;
        tap.target = Command::Target::Widget;
        tap.name = std::string{name};
        Tap(tap);
        Frames(6);
    };
    const auto shown = [this](std::string_view name) {
        return Holds(Condition{.kind = Condition::Kind::Widget, .name = std::string{name}});
    };
    Checkout* till = TheTill();
    if (!till) throw Failure{"the shop has no till"};
    if (!till->PlayerServes()) throw Failure{"the player does not stand behind the till"};
    if (!GameManager::Instance) throw Failure{"the game has no manager"};

    // The sale is done when the game books it; the subscription ends with the watch.
    struct Watch : Trackable {
        bool booked = false;
    } watch;
    GameManager::Instance->OnCheckoutDone.Subscribe(&watch, [&watch] { watch.booked = true; });

    // Cards that come up on the way are closed once their close button can be reached: an ad's after its first
    // seconds, the income offer's once it has slid in.
    const auto closeCard = [&](std::string_view card, std::string_view close) {
        if (!shown(card)) return false;
        try {
            tapWidget(close);
        } catch (const Failure&) {
            Frames(1);
        }
        return true;
    };
    // Taps run frames of their own, so the time is read from the clock that the frames move.
    const auto start = clockElapsed;
    const auto elapsed = [&] { return std::chrono::duration<double>(clockElapsed - start).count(); };
    int tapsWithoutChange = 0;
    bool changeTyped = false;
    while (!watch.booked) {
        if (elapsed() >= command.seconds) {
            throw Failure{
                fmt::format("no sale was done at the till within {} s: {} things lie on the counter, "
                            "a customer is {}served, the payment is {}open",
                            command.seconds, till->CheckoutedProducts().size(), till->CurrentClient() ? "" : "not ",
                            till->IsPaymentOpen() ? "" : "not ")};
        }
        if (closeCard("AdCard", "AdClose") || closeCard("IncomeBonus", "IncomeBonus/Window/Header/Close")) continue;
        if (tapsWithoutChange > 20) {
            throw Failure{"tapping the things at the till changes nothing"};
        }
        if (shown("GiveChange")) {
            const float due = till->RequiredChange() - till->CurrentChange();
            if (due < 0.005f) {
                tapWidget("GiveChange/Window/Buttons/Confirm");
                ++tapsWithoutChange;
                continue;
            }
            for (const Denomination& money : change) {
                if (money.value <= due + 0.001f) {
                    tapWidget(money.widget);
                    tapsWithoutChange = 0;
                    break;
                }
            }
            continue;
        }
        if (shown("Terminal")) {
            if (!changeTyped) {
                for (const std::string& key : TerminalKeys(till->CurrentPayment()))
                    tapWidget("Terminal/Window/Keys/" + key);
                changeTyped = true;
            }
            tapWidget("Terminal/Window/Confirm");
            ++tapsWithoutChange;
            continue;
        }
        const size_t onCounter = till->CheckoutedProducts().size();
        if (onCounter > 0) {
            const Ref<ShopProduct>& first = till->CheckoutedProducts().front();
            if (first) TapInWorld(first->object());
            Frames(18);
            tapsWithoutChange = till->CheckoutedProducts().size() == onCounter ? tapsWithoutChange + 1 : 0;
            continue;
        }
        if (till->WaitForScanTattooObject() && till->TattooScanObjectOnCheckout()) {
            TapInWorld(till->TattooScanObjectOnCheckout()->object());
            Frames(18);
            tapsWithoutChange += till->WaitForScanTattooObject() ? 1 : 0;
            continue;
        }
        if (PaymentObject* payment = PaymentHeldOut()) {
            TapInWorld(payment->object());
            Frames(30);
            ++tapsWithoutChange;
            continue;
        }
        Frames(1);
    }
    // The sale may bring an ad within half a second: it is closed as well, so that the next line of the script
    // finds the shop.
    const double booked = elapsed();
    while (elapsed() - booked < 10) {
        if (!closeCard("AdCard", "AdClose")) {
            if (elapsed() - booked >= 0.5) return;
            Frames(1);
        }
    }
    throw Failure{"the ad after the sale did not close"};
}

}  // namespace ink::playtest
