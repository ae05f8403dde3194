/*
 * Brings customers into the store and directs their walks. Each frame Update() checks the gate,
 * the store and the timer, then tries to spawn either a tattoo customer or a shopper. A spawned
 * customer joins shoppingClients only once its first walk has started; otherwise its object is
 * destroyed. That list feeds the cap on new customers, and LeaveShop() takes a customer off it
 * before announcing that it has finished. Init() has to be called for the end of the day to be
 * handled.
 */
#include "game/customers/ClientManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "game/checkout/Checkout.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/core/MyExtensions.h"
#include "game/customers/ClientSpawner.h"
#include "game/customers/WaitingClient.h"
#include "game/save/DataSaver.h"
#include "game/shop/Environment.h"
#include "game/shop/ShelvesList.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/tattoo/TattooingClient.h"
#include "game/tattoo/TattoosManager.h"

namespace ink {

INK_REGISTER(ClientManager);

namespace {

// Null while there is no environment, so callers check the result before using it.
Store* TheStore() {
    Environment* environment = Environment::Instance;
    return environment ? environment->GetStore() : nullptr;
}

// Besides the given customer, this drops handles whose customer no longer exists.
void Prune(std::vector<Ref<StoreClient>>& clients, const StoreClient* gone) {
    std::erase_if(clients, [gone](const Ref<StoreClient>& client) { return !client || client.get() == gone; });
}

}  // namespace

void ClientManager::Describe(Fields& fields) {
    fields("ClientSpawner", clientSpawner)("CitizenSpawner", CitizenSpawner)(
        "baseCitizenSpawnTime", baseCitizenSpawnTime)("randomCitizenSpawnTime", randomCitizenSpawnTime)(
        "baseClientsSpawnTime", baseClientsSpawnTime)("randomClientsSpawnTime", randomClientsSpawnTime)(
        "maxShoppingClients", maxShoppingClients)("allowStoreClientsSpawning", allowStoreClientsSpawning);
}

void ClientManager::OnInstanceCreated() {
    nextSpawnTimeout = baseCitizenSpawnTime + Random::Value() * randomCitizenSpawnTime;
}

void ClientManager::Init() {
    // A repeated call must not subscribe to the day's end a second time.
    if (initialised) return;
    initialised = true;
    // The subscription ends with the manager.
    GameTimeManager::DayEnd.Subscribe(this, &ClientManager::OnDayEnd);
}

void ClientManager::OnDayEnd() {
    // Nothing joins this list, so those on their way out walk on to their exits.
    for (const Ref<StoreClient>& client : std::vector(leavingClients)) {
        // The loop walks a copy, so it stays valid if OnClientDestroyed() prunes the list
        // meanwhile.
        if (client) Destroy(client->object());
    }
    leavingClients.clear();
}

void ClientManager::OnClientDestroyed(StoreClient& client) {
    Prune(leavingClients, &client);
    Prune(shoppingClients, &client);
}

bool ClientManager::HasShopingClients() const {
    // Empty handles may still be in the list, so its size alone does not tell whether anyone is
    // shopping.
    return std::ranges::any_of(shoppingClients, [](const Ref<StoreClient>& client) { return client.get(); });
}

int ClientManager::ClientsCap(int tattooChairs, int maxShopping) {
    // The largest of the three wins, so the cap never falls below the number of chairs: 8 chairs
    // with a shopping limit of 6 allow at least 8 customers.
    return std::max({tattooChairs, maxShopping, MinClientsCap});
}

// Timed spawning

bool ClientManager::SpawnGateOpen() const {
    // A missing game or time manager counts as a closed gate.
    const GameManager* game = GameManager::Instance;
    const GameTimeManager* clock = GameTimeManager::Instance;
    return game && game->DataLoaded && clock && clock->CurrentDayState() == DayStateType::Day &&
           Time::Now() > StartDelay && allowStoreClientsSpawning;
}

void ClientManager::Update() {
    if (SpawnGateOpen()) SpawnClients();
}

void ClientManager::SpawnClients() {
    const Store* store = TheStore();
    if (!store || !store->IsOpen()) return;
    const float now = static_cast<float>(Time::Now());
    // A last spawn time of -1 means that no customer has come yet, so the first attempt does not
    // wait.
    if (lastClientSpawnTime != -1 && now - lastClientSpawnTime < nextClientSpawnTimeout) return;
    // The timer is not touched while spawning is blocked. If the wait runs out meanwhile, a
    // customer can come as soon as the block is lifted.
    if (blockClientSpawning) return;
    // A failed attempt leaves the timer alone, so it is tried again next frame.
    if (TryGenerateNewClient()) RestartClientTimer();
}

void ClientManager::RestartClientTimer() {
    lastClientSpawnTime = static_cast<float>(Time::Now());
    // The wait is drawn anew after each success: a base of 10 and a random part of 5 give 10 to 15
    // seconds.
    nextClientSpawnTimeout = baseClientsSpawnTime + Random::Value() * randomClientsSpawnTime;
}

bool ClientManager::TryGenerateNewClient() {
    const DataSaver* saver = DataSaver::Instance;
    if (!saver) return false;
    // Until the first tattoo is done only tattoo customers come, one to each free chair, whatever the shelves hold.
    if (saver->GetDoneTattoosCount() == 0) return TryGenerateNewTattooingClient();
    const Store* store = TheStore();
    const std::vector<TattooingChairFurniture*> chairs =
        store ? store->GetTattooingChairFurniture() : std::vector<TattooingChairFurniture*>{};
    // Tattoo customers are in this list too, so they use up places under the cap just as shoppers
    // do.
    const long shopping = std::ranges::count_if(shoppingClients, [](const Ref<StoreClient>& c) { return c.get(); });
    if (shopping >= ClientsCap(static_cast<int>(chairs.size()), maxShoppingClients)) return false;
    const bool chairFree = std::ranges::any_of(chairs, &TattooingChairFurniture::IsAvailable);
    // The chance is drawn only while a chair is free. If the draw or the tattoo attempt fails, a
    // shopper is tried in the same call.
    if (chairFree && tattooChoice.Value() < TattooClientChance && TryGenerateNewTattooingClient()) return true;
    return GenerateNewClient();
}

bool ClientManager::TryGenerateNewTattooingClient() {
    const Store* store = TheStore();
    if (!store || !clientSpawner) return false;
    std::vector<TattooingChairFurniture*> free;
    for (TattooingChairFurniture* chair : store->GetTattooingChairFurniture()) {
        // Stricter than the test in TryGenerateNewClient(): a chair the player is heading for is
        // left out, so this attempt can fail although a chair counted as free there.
        if (!chair->HasIncomingPlayer() && chair->IsAvailable()) free.push_back(chair);
    }
    if (free.empty()) return false;
    // Without a design to wish for, nobody comes for a tattoo.
    const TattoosManager* tattoos = TattoosManager::Instance;
    if (!tattoos || !tattoos->GetRandomAvailableTattoo()) return false;
    int npcIndex = 0;
    // Spawning comes after the checks on chairs and designs, so no character is created just to be
    // destroyed for lack of either. The call fills in npcIndex.
    SceneObject* client = clientSpawner->SpawnNextClient(npcIndex);
    return client && TryStartClientMoveToTattooingChair(*client, npcIndex, *MyExtensions::PickUpRandom(free));
}

bool ClientManager::TryStartClientMoveToTattooingChair(SceneObject& clientObject, int npcIndex,
                                                       TattooingChairFurniture& chair) {
    StoreClient* client = clientObject.GetComponent<StoreClient>();
    TattooingClient* tattoo = client ? client->TattooingClient() : nullptr;
    if (tattoo) {
        client->SetNpcIndex(npcIndex);
        // Set before the walk is requested, because that call is given no chair of its own.
        tattoo->TargetTattooingChair(&chair);
        if (client->StartMoveToTargetTattooingChair()) {
            shoppingClients.emplace_back(client);
            return true;
        }
        // The walk was refused, so the chair is taken back from the customer before its object
        // goes.
        tattoo->TargetTattooingChair(nullptr);
    }
    // Also reached when the object lacks a store or tattoo component. After a false result the
    // caller must not go on using the object.
    Destroy(clientObject);
    return false;
}

bool ClientManager::GenerateNewClient() {
    const Store* store = TheStore();
    // Shoppers need at least one stocked shelf part, which is checked before anything is spawned.
    if (!store || store->GetFullCupboardParts().empty() || !clientSpawner) return false;
    int npcIndex = 0;
    SceneObject* client = clientSpawner->SpawnNextClient(npcIndex);
    return client && TryStartClientMoveToProducts(*client, npcIndex);
}

void ClientManager::SpeedUpSpawnNextClient() {
    // Goes straight to the attempt, past the wait and the other checks of SpawnClients(), but only
    // while nobody is shopping. Success restarts the timer, so the next timed customer waits its
    // full turn.
    if (!HasShopingClients() && TryGenerateNewClient()) RestartClientTimer();
}

// Moves

bool ClientManager::TryStartClientMoveToProducts(SceneObject& clientObject, int npcIndex) {
    StoreClient* client = clientObject.GetComponent<StoreClient>();
    const Store* store = TheStore();
    std::vector<ShelvesList*> parts = store ? store->GetFullCupboardParts() : std::vector<ShelvesList*>{};
    if (client && !parts.empty()) {
        client->SetNpcIndex(npcIndex);
        const int available = static_cast<int>(store->GetAvailableProducts().size());
        // The number of visits is drawn once, from the products available now, and handed over
        // with the first shelf.
        const int wanted =
            StoreClient::DrawWantedVisits(available, StoreClient::GetMaxWantedProductsCount(), wishes.Value());
        const int count = static_cast<int>(parts.size());
        // Clamped to the last index in case the random value is exactly 1. With 4 parts, 0.6
        // starts at 2 and 1.0 would give 4, which becomes 3.
        const int start = std::min(static_cast<int>(Random::Value() * static_cast<float>(count)), count - 1);
        for (int i = 0; i < count; ++i) {
            // Tries each part once, wrapping round at the end: from 2 of 4 the order is 2, 3, 0,
            // 1. The first part the customer accepts ends the search.
            if (client->GoToFirstCupboard(*parts[static_cast<size_t>((start + i) % count)], wanted)) {
                shoppingClients.emplace_back(client);
                return true;
            }
        }
    }
    Destroy(clientObject);
    return false;
}

bool ClientManager::GoToNextShelf(StoreClient& customer) {
    const Store* store = TheStore();
    if (!store) return false;
    std::vector<ShelvesList*> parts = store->GetFullCupboardParts();
    const int count = static_cast<int>(parts.size());
    if (count == 0) return false;
    // The same round trip over the parts as for a first shelf, but a customer refused everywhere
    // is kept, and the caller decides what it does next.
    const int start = Random::Range(0, count);
    for (int i = 0; i < count; ++i) {
        if (customer.GoToCupboard(*parts[static_cast<size_t>((start + i) % count)])) return true;
    }
    return false;
}

bool ClientManager::GoToCheckout(StoreClient& customer, StoreClient::CantGoCheckoutError& error) {
    const Store* store = TheStore();
    Checkout* checkout = store ? store->GetBestCheckout(customer.transform().Position()) : nullptr;
    if (!checkout) {
        // Only the lack of a checkout is reported here; other reasons are left to the customer's
        // own GoToCheckout().
        error = StoreClient::CantGoCheckoutError::NO_CHECKOUT;
        return false;
    }
    return customer.GoToCheckout(*checkout, error);
}

void ClientManager::StartWaitingClientMoveToProducts(WaitingClient& waitingClient) {
    // The waiting character's own object becomes the shopper, with NPC index 0. Like a spawned
    // one, it is destroyed if no shelf takes it.
    TryStartClientMoveToProducts(waitingClient.object(), 0);
}

void ClientManager::LeaveShop(StoreClient& customer) {
    Transform* exit = clientSpawner ? clientSpawner->GetLeaveTransform() : nullptr;
    if (exit) {
        customer.LeaveShop(*exit);
    } else {
        Log::Error("No exit for a leaving customer: it goes at once");
        Destroy(customer.object());
    }
    // The customer can still be used here and by the listeners below, even without an exit,
    // because Destroy takes effect at the end of the frame. It is off the list before they are
    // told, so they no longer find it among the shoppers.
    std::erase_if(shoppingClients, [&customer](const Ref<StoreClient>& c) { return c.get() == &customer; });
    OnClientFinished.Raise(customer);
}

// Passers-by

void ClientManager::SpawnCitizens() {
    const float now = static_cast<float>(Time::Now());
    if (lastSpawnTime != -1 && now - lastSpawnTime < nextSpawnTimeout) return;
    // A missing spawner leaves the timer as it is.
    if (!CitizenSpawner) return;
    CitizenSpawner->SpawnNextCitizen();
    // Unlike the customers' timer, this one restarts whatever came of the spawn call.
    lastSpawnTime = now;
    nextSpawnTimeout = baseCitizenSpawnTime + Random::Value() * randomCitizenSpawnTime;
}

}  // namespace ink
