#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/checkout/CheckoutTypes.h"
#include "game/hotel/HotelRoomsRentManager.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractionInterfaces.h"
#include "game/tattoo/TattooQuality.h"

namespace ink {

class ChangeLabels;
class CheckoutClient;
class Collider;
class HotelClient;
class HotelKeyObject;
class HotelRoom;
class WorldLabel;
class Outline;
class ShopProduct;
class SpriteRenderer;
class TattooData;
class TattooingClient;
class TattooScanObject;
class Template;
class Texture;
class WorkerNPC;

/// The checkout counter, where every sale becomes money. Customers wait in its queue; the one at the front lays its
/// products on the counter, the seated player taps each to scan it, and the customer pays by cash, which the player
/// counts back as change, or by card, whose amount the player types on the terminal. A right payment is booked and
/// the customer sent on.
///
/// Queue place 0 is the paying place at the counter, place 1 the first waiting place. Money is in dollars, and each
/// scanned item's amount is rounded to cents on its own, so the total is the sum of rounded amounts.
///
/// A tattooed customer lays a token on the counter once its goods are scanned (or at once with none). The seated
/// player sees the design beside their own painting and the accuracy, and taps the token to charge the tattoo; a
/// cashier scans it by itself. Then the customer pays as for goods.
///
/// A hotel guest lays its room key on the counter, and the seated player sees the room it rents on the rent panel.
/// Tapping the key (or the cashier's scan) starts the stay's payment; once paid, the rent is taken and the guest
/// walks to its room instead of leaving.
class Checkout : public Interactable, public ILeavable {
public:
    void Describe(Fields& fields) override;

    /// The notes a paying customer may hand over; 0 stands for the exact amount.
    static constexpr float ChangeNotes[] = {0, 0.5f, 1, 5, 10, 50, 100};
    /// Change may be handed while less than this lies on the pile, in dollars.
    static constexpr float MaxChange = 100;
    /// Amounts closer than this count as equal, in dollars.
    static constexpr float Tolerance = 0.001f;
    /// Handing back too much may not leave the player with less than this, in dollars.
    static constexpr float LeastDollarsLeft = 10;

    // Queue

    /// The next free place, or null when the queue is full.
    Transform* GetNextQueuePosition() const;
    void AddToQueue(CheckoutClient& client);
    /// The ones behind move up.
    void RemoveFromQueue(CheckoutClient& client);
    bool ClientExist(const CheckoutClient& client) const;
    int GetQueueLength() const { return static_cast<int>(clientsQueue.size()); }
    /// In the queue and at its front.
    bool CheckCanCheckout(const CheckoutClient& client) const;
    bool IsQueueFull() const;
    /// Only the last place is free: the store sends nobody more.
    bool HasMaxQueue() const;
    Transform* GetCheckoutPosition() const;
    Transform* GetQueuePosition() const;
    /// The place this customer should stand at for its turn in the queue, or null when it is not queued.
    Transform* GetQueuePositionOf(const CheckoutClient& client) const;
    /// Queue places, the paying place first.
    int QueuePlaces() const { return static_cast<int>(queuePositions.size()); }

    // Serving

    void StartCheckout(CheckoutClient& client);
    void AddProductToCheckout(ShopProduct& product);
    /// A scanned item; ignored unless it lies on this counter unscanned.
    void OnProductScanned(ShopProduct& product);
    CheckoutClient* CurrentClient() const { return currentClient; }
    const std::vector<Ref<ShopProduct>>& CheckoutedProducts() const { return checkoutedProducts; }
    float CurrentPayment() const { return currentPayment; }

    // The tattoo

    /// The tattooed customer being served lays its token: tappable a second later when the player serves, never while
    /// a `worker` does (the cashier scans it, and a player who takes the seat later may tap it at once). The seated
    /// player is shown the summary.
    void OnTattooingClient(TattooingClient& tattooingClient, bool worker);
    /// The summary panel: the design's picture, the painted one (or `emptyDoneSprite` without one), and the accuracy
    /// coloured by the quality. The pictures are held while the panel shows them.
    void ShowTattooSummaryDisplayInfo(std::shared_ptr<const Texture> originalSprite,
                                      std::shared_ptr<const Texture> doneSprite, float score, TattooQuality quality);
    void HideTattooSummaryDisplayInfo();
    /// The summary's accuracy line: "Accuracy: <color=green>88%</color>" for 0.875 and Awesome, the percentage
    /// rounded half to even.
    static std::string TattooAccuracyText(float score, TattooQuality quality);
    /// The token was tapped, or the cashier scans it: the tattoo is charged and the customer asked to pay.
    void OnTattooScanObjectClicked();
    /// Adds the tattoo's price × score × (1 + decoration bonus / 100), rounded to cents half to even.
    void AddDoneTattooPriceToPay(const TattooData& tattoo, float score);
    /// The cashier's scan of the token; false when none lies on the counter.
    bool TryForceScanTattooObject();
    /// A token lies on the counter, not scanned yet.
    bool WaitForScanTattooObject() const;
    ink::TattooScanObject* TattooScanObjectOnCheckout() const { return tattooScanObject.get(); }

    // The hotel guest

    /// The guest served here lays its room key: tappable half a second later while the player serves.
    void OnHotelClient(HotelClient& hotelClient);
    /// The same while a cashier serves: the key stays untappable and the cashier scans it.
    void OnHotelClientWithWorker(HotelClient& hotelClient);
    /// The key was tapped, or the cashier scans it: the key goes and the guest is asked to pay.
    void OnKeyClicked();
    /// The cashier's scan of the key; false when none lies on the counter.
    bool TryForceScanKey();
    /// A room key lies on the counter, not tapped yet.
    bool WaitForScanHotelKey() const;
    HotelKeyObject* KeyOnCheckout() const { return keyOnCheckout.get(); }
    /// The rent panel: the room, the stay in hours, the price per hour and, when the room is dirty, its discount.
    void ShowRoomRentDisplayInfo(const HotelRoomsRentManager::RentRequestData& rentRequest, float perHour,
                                 float dirtPenaltyMultiplier);
    void HideRoomRentDisplayInfo();
    /// The guest finds no room: it leaves without paying, and the counter is free for the next customer.
    void OnHotelClientWithoutAvailableHotelRoom();

    // Payment

    void StartPayment(CheckoutType type);
    /// What a customer hands over for `amount`: a random note's smallest multiple above it, perhaps two notes more,
    /// or the exact amount. The notes come from the counter's own draws, which nothing else in the game moves.
    float GetCashRecieved(float amount);
    bool CanGiveMoreChange() const { return currentChange < MaxChange; }
    /// Lays one more bill or coin of `value` dollars on the change pile.
    void AddMoreChange(const Template& model, float value);
    void ResetChange();
    GiveChangeResult ConfirmChange();
    float RequiredChange() const { return requiredChange; }
    float CurrentChange() const { return currentChange; }
    void UpdateTerminalVal(const std::string& text);
    /// Accepts a typed amount within a tenth of a cent of what is due.
    bool TryPayWithCard(float value);
    /// A cashier takes the money without the cash or card step: the amount due, once every item on the counter
    /// is scanned. False, and nothing booked, while an item still lies there or nobody is served.
    bool AutoProceedWithPayment();
    /// A payment has been started and not yet completed.
    bool IsPaymentOpen() const { return paymentOpen; }

    // The player and the cashier

    void OnInteractionAction(InteractionSystem& sourceContext) override;
    ActionData* GetDefaultAction(InteractionSystem& sourceContext) override;
    std::vector<ActionData*> GetAvailableActions(InteractionSystem& sourceContext) override;
    void Leave() override;
    bool PlayerInCheckout() const { return playerInCheckout; }
    bool IsOccupiedByWorker() const { return _isOccupiedByWorker; }
    void SetOccupiedByWorker(bool value);
    /// The player sits here and no worker serves: the only time cash or a card may be tapped.
    bool PlayerServes() const { return playerInCheckout && !_isOccupiedByWorker; }

    Transform* PlayerPosition() const { return playerPosition; }
    Transform* WorkerPosition() const { return workerPosition; }
    Transform* CardPos() const { return cardPos; }
    /// Where scanned items fly to.
    Transform* BagTransform() const { return CheckoutBag ? &CheckoutBag->transform() : nullptr; }

    /// The player took the seat, or a cashier took the counter.
    Event<> SomeoneStartSitHere;
    /// The cashier serving here, set by the cashier itself.
    Ref<WorkerNPC> WorkerNpc;

protected:
    void ShowOutlineImpl(bool flag) override;
    void OnCreate() override;
    /// The summary's and the rent panel's texts that are put together from numbers are written again.
    void OnLocaleChanged();

private:
    void ClientStartPayment();
    /// The player took the seat while a token lies here: it can be tapped now, and the summary shows.
    void ShowTattooTokenToPlayer();
    /// The summary of this customer's tattoo for the seated player, the action bar put away.
    void ShowTattooSummaryOf(const TattooingClient& tattooed);
    /// The player stood up or a cashier took over: the token is out of the player's reach and the summary goes.
    void HideTattooTokenFromPlayer();
    void HandlePaymentCorrect(float rawIncome, float income, int productsCount);
    void UpdateToPay(CheckoutType type);
    Routine LetProductSettle(Ref<ShopProduct> product);
    Routine ResetView();
    /// The counter is done with a customer: bag and cash panel go, the paid sign pops, the display resets.
    void CloseSale();
    /// The paid sign pops up over the counter and shrinks away.
    void PopPaidSign();
    /// Lays the served guest's key, or sends the guest away when its room is not to be had.
    void LayRoomKey(HotelClient& hotelClient, bool allowDelayedInteraction);
    /// The rent panel of the served guest's room, at its price now.
    void RefreshRoomRentDisplayInfo();
    /// A key that waited for someone to sit here may be tapped by the seated player, and is out of reach otherwise.
    void ShowRoomKeyToPlayer();
    void HideRoomKeyFromPlayer();
    /// Drops the key, the rent panel and the watch on the guest's room.
    void ForgetHotelClient();
    void SetCountersProductsColliders(bool enabled);

    Ref<Transform> playerPosition;
    Ref<Transform> workerPosition;
    Ref<Transform> playerLeftPosition;
    std::vector<Ref<Transform>> queuePositions;
    std::vector<Ref<Transform>> productPositions;
    Ref<SceneObject> CheckoutBag;
    ActionData* CheckoutAction = nullptr;
    ActionData* LeaveAction = nullptr;
    Ref<WorldLabel> toPayAmount;
    Ref<Transform> changeSpawnPoint;
    Ref<Transform> changePoint;
    Ref<Transform> keyPoint;
    Ref<Transform> keySpawnPoint;
    Ref<ChangeLabels> CashPaymentView;
    Vec3 currentChangePoint{0};
    std::vector<Ref<CheckoutClient>> clientsQueue;
    std::vector<Ref<ShopProduct>> checkoutedProducts;
    int currentProductPos = 0;
    float currentPayment = 0;
    std::vector<Ref<ShopProduct>> toBePaid;
    float currentChange = 0;
    std::vector<Ref<SceneObject>> changeModels;
    Ref<CheckoutClient> currentClient;
    float requiredChange = 0;
    bool resetingView = false;
    Ref<Transform> PaymentCorrect;
    Ref<SceneObject> CardPaymentView;
    Ref<WorldLabel> TerminalValue;
    Ref<SceneObject> rentRoomGroup;
    Ref<WorldLabel> rentRoomHeader;
    Ref<WorldLabel> rentRoomDurationHeader;
    Ref<WorldLabel> rentRoomDurationValue;
    Ref<WorldLabel> rentRoomPriceHeader;
    Ref<WorldLabel> rentRoomPriceValue;
    Ref<WorldLabel> rentRoomDirtyText;
    Ref<Transform> cardPos;
    Ref<ink::Collider> tapCollider;
    bool playerInCheckout = false;
    Ref<SceneObject> tattooSummaryGroup;
    Ref<WorldLabel> tattooSummaryHeader;
    Ref<SpriteRenderer> tattooSummaryOriginalImage;
    Ref<SpriteRenderer> tattooSummaryDoneImage;
    Ref<WorldLabel> tattooSummaryScoreText;
    const Texture* emptyDoneSprite = nullptr;
    // The pictures the summary shows, held until it shows others.
    std::shared_ptr<const Texture> summaryOriginal;
    std::shared_ptr<const Texture> summaryDone;
    float summaryScore = 0;
    TattooQuality summaryQuality{};
    Ref<ink::TattooScanObject> tattooScanObject;
    Ref<HotelKeyObject> keyOnCheckout;
    Ref<HotelRoom> rentedRoom;
    Ref<Outline> outlineFast;
    bool _isOccupiedByWorker = false;
    CheckoutType currentCheckoutType = CheckoutType::Cash;
    bool paymentOpen = false;
    Random::Stream notes{"checkout.notes"};
};

}  // namespace ink
