#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Routine.h"
#include "game/checkout/CheckoutClient.h"
#include "game/customers/ClientDestionation.h"
#include "game/tattoo/TattooQuality.h"

namespace ink {

class Checkout;
class ClientModel;
class Collider;
class HotelClient;
class HotelKeyObject;
class NavAgent;
class PaymentObject;
class ProductData;
class ShelvesList;
class ShopProduct;
class TattooingClient;
class WalkingClient;

/// A shop customer. It wants a number of shelf visits, walks from shelf group to shelf group and takes one
/// affordable item per visit into its bag, complains of prices it will not pay, and then queues at the checkout,
/// lays its goods on the counter, pays by cash or card and walks out. Every step follows a walker arrival or a short
/// timed pause; the destination kind decides what an arrival means.
///
/// The shopping half lives in StoreClient.cpp, the checkout and leaving half in StoreClientCheckout.cpp.
class StoreClient : public CheckoutClient {
public:
    /// Why a walk to a checkout did not start.
    enum class CantGoCheckoutError {
        NONE = 0,
        NO_FIND_PATH = 1,
        NO_CHECKOUT_FREE_POSITION = 2,
        NO_CHECKOUT = 3,
    };

    void Describe(Fields& fields) override;

    // Shopping

    /// The most shelf visits a customer may want at the saved store level.
    static int GetMaxWantedProductsCount();
    /// The same for a given store level.
    static int GetMaxWantedProductsCount(int storeLevel);
    /// A new customer's wanted visits from `available` affordable product types, the level's most `max` and a
    /// uniform draw `u` in [0, 1]: between 1 and N - 1, where N is one more than min(available + 1, max) unless that
    /// already is max; the draws below 2 all give 1.
    static int DrawWantedVisits(int available, int max, float u);

    /// Sets up the shopping state and starts the first shelf walk.
    bool GoToFirstCupboard(ShelvesList& board, int desiredProds);
    /// Starts a walk to the shelf group's standing point; false, changing nothing, when it is out of reach.
    bool GoToCupboard(ShelvesList& board);
    /// The arrival of every walk but the one out of the shop.
    void OnDestinationReached();
    /// Turns to the shelf group and then buys.
    void HandleShelfReached();
    /// Takes one affordable item of the visited group into the bag, or complains.
    void BuyProduct();
    /// Shows the too-expensive text for what the group still holds and moves on or leaves after 3 s.
    void CheckShowToExpensive(ShelvesList* cup);
    /// After the pause, the next step for the destination kind.
    void ScheduleNextAction(float seconds);
    /// A customer back from a tattoo chair shops, or goes to the checkout or out.
    void GoTakeProductsOrGoCheckout();
    void GoTakeProductsOrGoCheckoutDelayed(float seconds);
    /// Sends a tattoo customer to its target chair: the reachable approach point nearest the shop door is
    /// reserved. False, changing nothing, without a chair or a reachable point.
    bool StartMoveToTargetTattooingChair();
    /// The reaction to a finished tattoo over the customer's head: happy, neutral or sad.
    void SpawnEmoticonEffectEffect(TattooQuality tattooQuality);

    // Floating texts over the customer's head

    void ShowToExpensiveInfo(const std::string& product);
    void ShowFailureInfo(const std::string& lab, float hideDelay);
    void ShowInfo(float duration, const std::string& text);
    void ShowInfo(const std::string& lab, float hideDelay);
    void ShowThanksForJobHelpInfo(float duration);
    void ShowOnRejectJobInfo();
    void HideAllInfosInstant();

    // Checkout and leaving

    /// One attempt to join the best checkout's queue.
    void TryGoToCheckout();
    bool GoToCheckout(Checkout& ch, CantGoCheckoutError& cantGoCheckoutError);
    /// Retries after a pause, at most maxTries times over the visit; then leaves.
    void HandleCannotGoToCheckout(CantGoCheckoutError cantGoCheckoutError);
    /// After the delay: to the checkout with goods or a finished tattoo, otherwise out.
    void TryGoToCheckoutOrLeaveShop(float delay);
    /// Moves up to a queue place; a refused step is tried again every nextTryTimeout while the customer queues.
    bool MoveInQueue(Transform& pos) override;
    void HandleCheckoutQueueReached();
    void StartCheckout();
    void BeginBeCheckouted();
    void PlaceProducts();
    void CheckoutOnPlayerSitOnCheckout();
    /// Cash for the save's first payment, card for its second, then either.
    CheckoutType GetCheckoutType();
    CheckoutType PaymentKind() const override { return currentCheckoutType; }
    /// The tattoo part holds a finished tattoo.
    bool HasDoneTattoo() const override;
    /// Holds cash or a card out at MoneyPos.
    void StartPayment() override;
    void PayByCash(bool isMobilePayment) override;
    void PayByCard(Transform& card) override;
    void HideCard();
    void DestroyPaymentObject();
    /// The tattooed customer's token, laid out at MoneyPos and kept by its tattoo part.
    TattooScanObject* StartTattooScanObject(std::function<void()> clicked, bool allowDelayedInteraction) override;
    void HideTattooScanObject() override;
    /// The presented cash or card can be tapped only while the player serves at the counter and no worker does.
    void OnCheckoutOccupyByWorkerChanged(bool value) override;
    /// Paid: the customer manager sends the customer out.
    void LeaveShop() override;
    /// Walks out to the exit; a refused walk tries another exit after 1 s.
    void LeaveShop(Transform& leave);
    /// The exit reached: the customer goes.
    void OnShopLeft();
    void StartMobilePayment(bool canInteract, std::function<void()> onDone);
    /// The first-steps hint for a gym band; nothing in the game shows one.
    void ShowScanGymBandHint();
    void LeaveShopDelayed(float delay);

    // The hotel guest

    /// Adds the hotel part to the customer (once) and gives it back.
    ink::HotelClient& BecameHotelClient();
    /// The guest lays its room key: spawned at `keySpawnPoint`, it slides onto `keyPoint` in 0.3 s and is kept by the
    /// hotel part. A tap runs `keyClicked`; it becomes tappable half a second later only with
    /// `allowDelayedInteraction`. Null for a customer without a hotel part.
    HotelKeyObject* StartHotelKey(Transform& keySpawnPoint, Transform& keyPoint, std::function<void()> keyClicked,
                                  bool allowDelayedInteraction) override;
    /// Takes the key away, once it is tapped.
    void HideKey() override;
    /// A paid stay: the card goes back and the payment object goes; the guest stays in the hotel.
    void OnHotelStayPaid() override;
    void SetWantedRoomToNullOnBeginCheckout();
    bool ForceRoomToRentToNull() const { return forceRoomToRentToNull; }

    // Accessors

    ink::ClientModel* ClientModel();
    ink::WalkingClient* WalkingClient();
    ink::TattooingClient* TattooingClient();
    const ink::TattooingClient* TattooingClient() const;
    /// The hotel part, once the customer has become a hotel guest.
    ink::HotelClient* HotelClient() const override { return hotelClient.get(); }
    ink::Collider* Collider();
    NavAgent* NavMeshAgent();
    const std::vector<Ref<ShopProduct>>& BoughtProducts() const { return boughtProducts; }
    const std::vector<ProductData*>& ProductsData() const { return pdatas; }
    ClientDestionation CurrentDestination() const { return currentDestination; }
    CheckoutType GetCurrentCheckoutType() const { return currentCheckoutType; }
    bool StartedPayment() const override { return startedPayment; }
    int NpcIndex() const { return npcIndex; }
    void SetNpcIndex(int value) { npcIndex = value; }
    ShelvesList* NextCupboard() const { return nextCupboard.get(); }
    ink::Checkout* CurrentCheckout() const { return checkout.get(); }
    int ProductsToBuy() const { return productsToBuy; }
    int DoneWents() const { return doneWents; }
    int MaxWents() const { return maxWents; }
    int CurrentTries() const { return currentTriess; }
    Transform* GetHandProductPos() const { return HandProductPos.get(); }
    Transform* GetBoughtProductParent() const { return BoughtProductParent.get(); }
    Transform* GetMoneyPos() const { return MoneyPos.get(); }
    Transform* GetInfoPos() const { return InfoPos.get(); }
    Transform* GetPivot() const { return Pivot.get(); }

protected:
    void OnDestroy() override;

private:
    /// Steps aside along the shelf, `along` being its side way, when another shopper stands at the same point.
    void MakeRoomAtShelf(Vec3 along);
    /// The taking routine: hand, then bag, then the next step.
    Routine TakeProduct(Ref<ShopProduct> product);
    /// A floating text at InfoPos that shrinks away after `hideDelay`.
    void CreateInfo(const std::string& text, float hideDelay);
    /// The routine of ScheduleNextAction.
    void PerformNextAction();
    /// Holds goods or a finished tattoo, and so goes to the checkout rather than out.
    bool HasSomethingToPayFor() const;
    /// Tries a refused step up the queue again until it is taken or the customer no longer queues.
    Routine RetryMoveInQueue();
    /// The walk into a queue place, with the arrival callback.
    bool WalkToQueuePlace(Transform& place);
    /// Waits for the player at the counter, then holds the payment out; for a customer with nothing to lay down.
    Routine WaitWithStartPaymentForPlayerOnCheckout();
    /// Gives the held card back to the customer and drops it.
    void TakeCardBack();
    /// Cash or a card at MoneyPos, held out to the counter.
    void HoldOut(CheckoutType kind, bool isMobilePayment);

    Ref<Transform> BoughtProductParent;
    Ref<Transform> HandProductPos;
    Ref<Transform> MoneyPos;
    Ref<Transform> InfoPos;
    Ref<Transform> Pivot;
    Ref<ink::WalkingClient> walkingClient;
    Ref<ink::ClientModel> clientModel;
    mutable Ref<ink::TattooingClient> tattooingClient;
    Ref<ink::HotelClient> hotelClient;
    Ref<ShelvesList> nextCupboard;
    Ref<ink::Checkout> checkout;
    int productsToBuy = 1;
    ClientDestionation currentDestination = ClientDestionation::Shelf;
    float rotateSpeed = 360;  // degrees per second in front of a shelf
    std::vector<Ref<ShopProduct>> boughtProducts;
    std::vector<ProductData*> pdatas;
    CheckoutType currentCheckoutType = CheckoutType::Cash;
    int doneWents = 0;
    int maxWents = 10;
    float nextTryTimeout = 2;  // seconds between checkout attempts
    int maxTries = 10;
    int currentTriess = 0;
    Ref<SceneObject> cardObj;
    Ref<ink::PaymentObject> paymentObject;
    bool startedPayment = false;
    Ref<ink::Collider> collider;
    Ref<NavAgent> navMeshAgent;
    bool forceRoomToRentToNull = false;
    std::function<void()> onMobilePaymentDone;
    Ref<Transform> leavePoint;
    int npcIndex = 0;
    RoutineHandle nextAction;
    RoutineHandle queueRetry;
};

}  // namespace ink
