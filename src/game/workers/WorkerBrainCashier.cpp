#include "game/workers/WorkerBrainCashier.h"

#include "engine/base/EnumNames.h"
#include "engine/scene/Time.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutClient.h"
#include "game/core/GameTimeManager.h"
#include "game/customers/ClientManager.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/WorkerService.h"
#include "game/shop/Environment.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Store.h"
#include "game/workers/WorkerNPC.h"

namespace ink {

namespace {

/// Seconds the cashier takes to turn to the counter once it stands at its post.
constexpr float faceCheckoutTime = 0.7f;

/// The store's first checkout, which a cashier always serves.
Checkout* FirstCheckout() {
    Environment* environment = Environment::Instance;
    Store* store = environment ? environment->GetStore() : nullptr;
    if (!store) return nullptr;
    for (const Ref<Checkout>& checkout : store->GetCheckouts()) {
        if (checkout) return checkout.get();
    }
    return nullptr;
}

}  // namespace

WorkerBrainCashier::WorkerBrainCashier(WorkerNPC& npc, float actionTickDelay, float collectPaymentActionDelay,
                                       WorkerService& workerService)
    : _npc(&npc),
      _delaysMultiplier(npc.WorkSpeed() > 0 ? 1 / npc.WorkSpeed() : 1),
      _actionTickDelay(actionTickDelay),
      _collectPaymentActionDelay(collectPaymentActionDelay),
      workerService(&workerService) {}

WorkerBrainCashier::~WorkerBrainCashier() = default;

void WorkerBrainCashier::Initialize() {
    if (_npc && _npc->WorkSpeed() > 0) _delaysMultiplier = 1 / _npc->WorkSpeed();
    _state = State::Waiting;
    GameTimeManager::e_OnDayStateChanged.Subscribe(this, &WorkerBrainCashier::OnDayStateChanged);
    if (StoreServicesManager* services = StoreServicesManager::Instance) {
        services->ServiceDidStopped.Subscribe(this, &WorkerBrainCashier::OnServiceDidStopped);
    }
}

void WorkerBrainCashier::Shutdown() {
    GameTimeManager::e_OnDayStateChanged.Unsubscribe(this);
    if (StoreServicesManager* services = StoreServicesManager::Instance) services->ServiceDidStopped.Unsubscribe(this);
    ReleaseCheckout();
}

void WorkerBrainCashier::Tick() {
    if (_state == State::Leaving || pause || !_npc) return;
    // A cashier finishes the customer at its counter first, also one still laying goods down. At night nobody new
    // comes, but whoever queues or still shops would wait at the till all night, and the day could not end, so it
    // stays until the shop is empty. One that only waits or walks leaves at once.
    const bool atCounter = _state == State::WaitingForClient && _checkout;
    const bool customersLeft = _checkout && (_checkout->GetQueueLength() > 0 ||
                                             (ClientManager::Instance && ClientManager::Instance->HasShopingClients()));
    const bool serving = _state == State::ScanningItems || _state == State::CollectingPayment ||
                         (atCounter && (_checkout->CurrentClient() || (nightFell && customersLeft)));
    if (shouldGoHome && !serving) {
        _state = State::Leaving;
        ReleaseCheckout();
        _npc->GoHome();
        return;
    }
    _actionTickTimer -= Time::Delta();
    if (_actionTickTimer > 0) return;
    _actionTickTimer = _actionTickDelay;
    ActionTick();
}

void WorkerBrainCashier::ActionTick() {
    switch (_state) {
        case State::Waiting:
            StartWalkingToCheckout();
            break;
        case State::WalkingToCheckout:
            if (waitForFreeCheckout && _checkout && !_checkout->PlayerInCheckout() && !_checkout->IsOccupiedByWorker())
                TakeOverCheckout();
            break;
        case State::WaitingForClient: {
            _npc->PlayIdleAnimation();
            if (!_checkout) {
                _state = State::Waiting;
                break;
            }
            if (_checkout->GetQueueLength() > 0 && _checkout->CurrentClient() &&
                (!_checkout->CheckoutedProducts().empty() || _checkout->WaitForScanTattooObject() ||
                 _checkout->WaitForScanHotelKey()))
                _state = State::ScanningItems;
            break;
        }
        case State::ScanningItems: {
            if (!_checkout) {
                _state = State::Waiting;
                break;
            }
            const auto& products = _checkout->CheckoutedProducts();
            if (!products.empty()) {
                if (ShopProduct* last = products.back().get()) last->TryForceScanProduct();
                _npc->PlayInteractionAnimation();
                // An item that has not settled on the counter yet refuses the scan and stays on the list; the
                // payment waits until nothing is left to scan, so every item is on the bill.
                const bool tattooWaits = _checkout->CurrentClient() && _checkout->CurrentClient()->HasDoneTattoo();
                if (_checkout->CheckoutedProducts().empty() && !tattooWaits) BeginPayment();
                break;
            }
            if (_checkout->TryForceScanTattooObject() || _checkout->TryForceScanKey()) {
                _npc->PlayInteractionAnimation();
                BeginPayment();
                break;
            }
            BeginPayment();
            _npc->PlayInteractionAnimation();
            if (CheckoutClient* client = _checkout->CurrentClient(); client && !client->StartedPayment())
                client->StartPayment();
            break;
        }
        case State::CollectingPayment: {
            _npc->PlayInteractionAnimation();
            // The counter refuses while an item still waits to be scanned: scan it first.
            const bool refused = _checkout && _checkout->CurrentClient() && !_checkout->AutoProceedWithPayment();
            _state = refused ? State::ScanningItems : State::WaitingForClient;
            isBusy = false;
            _actionTickTimer = _actionTickDelay;
            break;
        }
        case State::Leaving:
            break;
    }
}

void WorkerBrainCashier::StartWalkingToCheckout() {
    Checkout* checkout = FirstCheckout();
    Transform* post = checkout ? checkout->WorkerPosition() : nullptr;
    if (!post) return;
    // A refused walk (no walkable floor yet, or the way blocked) keeps the cashier waiting: the next tick tries again.
    const Ref<WorkerBrainCashier> self(this);
    if (!_npc->StartWalk(post->Position(), [self] {
            if (self) self->OnReachedCheckout();
        }))
        return;
    _checkout = checkout;
    waitForFreeCheckout = false;
    _state = State::WalkingToCheckout;
}

void WorkerBrainCashier::OnReachedCheckout() {
    if (_state != State::WalkingToCheckout || !_checkout || !_npc) return;
    _npc->TurnTowards(_checkout->transform().Position(), faceCheckoutTime);
    if (!_checkout->PlayerInCheckout()) {
        TakeOverCheckout();
    } else {
        waitForFreeCheckout = true;
    }
}

void WorkerBrainCashier::TakeOverCheckout() {
    _state = State::WaitingForClient;
    waitForFreeCheckout = false;
    _checkout->WorkerNpc = _npc;
    _checkout->SetOccupiedByWorker(true);
}

void WorkerBrainCashier::ReleaseCheckout() {
    if (!_checkout) return;
    // Only the counter this cashier holds; on the way to it, another may serve there.
    if (_checkout->WorkerNpc == _npc) {
        _checkout->WorkerNpc = nullptr;
        _checkout->SetOccupiedByWorker(false);
    }
    _checkout = nullptr;
    waitForFreeCheckout = false;
}

void WorkerBrainCashier::BeginPayment() {
    _state = State::CollectingPayment;
    isBusy = true;
    _actionTickTimer = _collectPaymentActionDelay;
}

void WorkerBrainCashier::ResetTimer() {
    _actionTickTimer = _actionTickDelay;
}

void WorkerBrainCashier::StartWantToGoHome() {
    shouldGoHome = true;
}

void WorkerBrainCashier::BeforeDestroyed() {}

void WorkerBrainCashier::Pause() {
    pause = true;
    _state = State::Waiting;
}

void WorkerBrainCashier::Unpause() {
    pause = false;
}

std::string WorkerBrainCashier::GetStateString() const {
    return std::string(EnumName(_state));
}

void WorkerBrainCashier::OnDayStateChanged(DayStateType state) {
    if (state != DayStateType::Night) return;
    shouldGoHome = true;
    nightFell = true;
}

void WorkerBrainCashier::OnServiceDidStopped(StoreService* service) {
    if (service && service == workerService) shouldGoHome = true;
}

}  // namespace ink
