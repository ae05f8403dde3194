#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Random.h"
#include "game/core/Singleton.h"
#include "game/customers/StoreClient.h"

namespace ink {

class ClientSpawner;
class ShelvesList;
class TattooingChairFurniture;
class WaitingClient;

/// Brings shop customers in by day: on a random timer it spawns a customer and sends it to a shelf, keeps the list of
/// customers still in the shop, sends them out and tells the game when one has finished, which decides when a day
/// may end.
class ClientManager final : public Singleton<ClientManager> {
public:
    void Describe(Fields& fields) override;

    /// Seconds of game time after start before the first customer may come.
    static constexpr float StartDelay = 3;
    /// Once a tattoo has been done, the share of arrivals that come for a tattoo while a chair is free.
    static constexpr float TattooClientChance = 0.75f;
    /// The cap on shopping customers never falls below this.
    static constexpr int MinClientsCap = 10;

    /// Registers the day handlers with the clock; the game manager calls it once at start.
    void Init();

    std::vector<Ref<StoreClient>>& ShoppingClients() { return shoppingClients; }
    /// At least one listed customer still exists.
    bool HasShopingClients() const;
    const std::vector<Ref<StoreClient>>& LeavingClients() const { return leavingClients; }
    bool BlockClientSpawning() const { return blockClientSpawning; }
    void SetBlockClientSpawning(bool value) { blockClientSpawning = value; }
    bool AllowStoreClientsSpawning() const { return allowStoreClientsSpawning; }
    void SetAllowStoreClientsSpawning(bool value) { allowStoreClientsSpawning = value; }
    ink::ClientSpawner* ClientSpawner() const { return clientSpawner.get(); }

    /// Raised for each customer sent out of the shop.
    Event<StoreClient&> OnClientFinished;

    /// Sends the customer out to a random exit and off the shopping list.
    void LeaveShop(StoreClient& customer);
    /// A payment started: with nobody left shopping, the next customer comes at once.
    void SpeedUpSpawnNextClient();
    /// A walk to a random reachable shelf group with goods; false when there is none.
    bool GoToNextShelf(StoreClient& customer);
    /// Sends a new customer to its first shelf group; destroys it when none is reachable.
    bool TryStartClientMoveToProducts(SceneObject& clientObject, int npcIndex);
    /// The best checkout for the customer, or NO_CHECKOUT.
    bool GoToCheckout(StoreClient& customer, StoreClient::CantGoCheckoutError& error);
    /// Sends a scene character shopping as if it had been spawned, with body index 0.
    void StartWaitingClientMoveToProducts(WaitingClient& waitingClient);
    /// A customer's object goes: it leaves the lists.
    void OnClientDestroyed(StoreClient& client);
    /// Spawns a passer-by when its own timer has run out.
    void SpawnCitizens();

    /// The timed spawn may be tried: data loaded, day, past the start delay and customers allowed.
    bool SpawnGateOpen() const;
    /// The timed spawn, when the gate is open.
    void SpawnClients();
    /// Before the first tattoo only tattoo customers; then a tattoo customer three times in four while a chair is
    /// free, else a shopping one, up to the cap.
    bool TryGenerateNewClient();
    /// A customer sent to a random free chair; false without a free chair or a design to wish for.
    bool TryGenerateNewTattooingClient();
    /// Sends a new customer to the chair; destroys it when no approach point is reachable.
    bool TryStartClientMoveToTattooingChair(SceneObject& clientObject, int npcIndex, TattooingChairFurniture& chair);
    /// A shopping customer, unless no shelf holds any product.
    bool GenerateNewClient();
    /// The most customers in the shop at once.
    static int ClientsCap(int tattooChairs, int maxShoppingClients);

    float LastClientSpawnTime() const { return lastClientSpawnTime; }
    float NextClientSpawnTimeout() const { return nextClientSpawnTimeout; }

private:
    void OnInstanceCreated() override;
    void Update() override;
    void OnDayEnd();
    /// Starts the customer timer after a spawn.
    void RestartClientTimer();

    Ref<ink::ClientSpawner> clientSpawner;
    Ref<ink::ClientSpawner> CitizenSpawner;
    float baseCitizenSpawnTime = 10;
    float randomCitizenSpawnTime = 5;
    float baseClientsSpawnTime = 10;
    float randomClientsSpawnTime = 5;
    float lastSpawnTime = -1;
    float nextSpawnTimeout = 0;
    float lastClientSpawnTime = -1;
    float nextClientSpawnTimeout = 0;
    int maxShoppingClients = 5;
    std::vector<Ref<StoreClient>> shoppingClients;
    std::vector<Ref<StoreClient>> leavingClients;
    bool blockClientSpawning = false;
    bool allowStoreClientsSpawning = false;
    bool initialised = false;
    /// What new customers want, drawn apart from the rest of the game so that other draws do not change it.
    Random::Stream wishes{"customers.wishes"};
    /// Whether an arrival comes for a tattoo.
    Random::Stream tattooChoice{"customers.tattoo"};
};

}  // namespace ink
