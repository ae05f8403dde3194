// The customer's way through the checkout: finding a queue, moving up, laying the goods on the counter, paying and
// walking out. The shopping half is in StoreClient.cpp.

#include "engine/base/Log.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/PaymentObject.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/customers/ClientManager.h"
#include "game/customers/ClientModel.h"
#include "game/customers/ClientSpawner.h"
#include "game/customers/StoreClient.h"
#include "game/customers/WalkingClient.h"
#include "game/hotel/HotelClient.h"
#include "game/hotel/HotelKeyObject.h"
#include "game/save/DataSaver.h"
#include "game/shop/Environment.h"
#include "game/shop/ShopProduct.h"
#include "game/tattoo/TattooScanObject.h"
#include "game/tattoo/TattooingClient.h"
#include "game/tutorial/TutorialManager.h"

namespace ink {

namespace {

constexpr float failureTextTime = 4;  // seconds a refused checkout attempt's text stays
constexpr float turnTime = 0.5f;      // seconds to face the counter or the queue
constexpr float cardTime = 0.5f;      // seconds the card takes to the counter or back
constexpr float cardHideTime = 0.3f;  // seconds the card shrinks away
constexpr float dropDelay = 0.5f;     // seconds before a handed object is removed
constexpr float newExitDelay = 1;     // seconds before another exit is tried
constexpr float keySlideTime = 0.3f;  // seconds the room key slides onto the counter
const Vec3 cardBack{0, 1, 0};         // where a taken-back card goes, on the customer

// The identity rotation. Set or tweened as a local rotation, it makes an object take its parent's
// facing exactly, which is how the payment, the token, the key and the customer's pivot are lined
// up.
const Quat noTurn{1, 0, 0, 0};

/// The red text of a refused attempt. A chosen checkout without a free place alternates two wordings, so that a
/// player sees the customer still trying; when no checkout takes anyone more the red text stays empty.
std::string FailureText(StoreClient::CantGoCheckoutError error, int attempt) {
    using Error = StoreClient::CantGoCheckoutError;
    // The attempt count is raised before this is called, so the first refusal arrives as 1 and
    // reads CLIENT_INFO_1, the second as 2 and reads CLIENT_INFO_2, the third CLIENT_INFO_1 again.
    switch (error) {
        case Error::NO_FIND_PATH:
            return LocalizationManager::GetLocalizedString("CLIENT_INFO_NO_PATH_TO_CHECKOUT");
        case Error::NO_CHECKOUT_FREE_POSITION:
            return LocalizationManager::GetLocalizedString(attempt % 2 == 1 ? "CLIENT_INFO_1" : "CLIENT_INFO_2");
        case Error::NO_CHECKOUT:
        case Error::NONE:
            break;
    }
    return {};
}

}  // namespace

// Finding a queue

void StoreClient::TryGoToCheckout() {
    // Preset so that a missing client manager, or a refusal that leaves the error unwritten, is
    // still handled as a failed attempt with a definite reason.
    CantGoCheckoutError error = CantGoCheckoutError::NO_CHECKOUT;
    if (ClientManager* manager = ClientManager::Instance; manager && manager->GoToCheckout(*this, error)) return;
    HandleCannotGoToCheckout(error);
}

// Joins the queue in a fixed order: ask for a place, start the walk, and register with the
// checkout after the walk is accepted. On either refusal the queue, the destination and the
// customer's checkout stay as they were, so the attempt can simply be repeated.
bool StoreClient::GoToCheckout(Checkout& ch, CantGoCheckoutError& cantGoCheckoutError) {
    Transform* place = ch.GetNextQueuePosition();
    if (!place) {
        cantGoCheckoutError = CantGoCheckoutError::NO_CHECKOUT_FREE_POSITION;
        return false;
    }
    if (ink::ClientModel* model = ClientModel()) model->Init(false);
    if (!WalkToQueuePlace(*place)) {
        cantGoCheckoutError = CantGoCheckoutError::NO_FIND_PATH;
        return false;
    }
    // Registering before the walk was accepted would let a customer who cannot get there hold a
    // place in the queue.
    ch.AddToQueue(*this);
    currentDestination = ClientDestionation::Checkout;
    if (ink::ClientModel* model = ClientModel()) model->PlayWalk();
    checkout = &ch;
    cantGoCheckoutError = CantGoCheckoutError::NONE;
    return true;
}

// Spends one try per refusal. With maxTries at 10 and the count starting at 0, refusals 1 to 10
// each schedule another attempt and the 11th sends the customer out. At 2 seconds between
// attempts, that is roughly 20 seconds after the first refusal. The count is not reset when an
// attempt succeeds.
void StoreClient::HandleCannotGoToCheckout(CantGoCheckoutError cantGoCheckoutError) {
    if (currentTriess < maxTries) {
        ++currentTriess;
        if (ink::ClientModel* model = ClientModel()) model->PlayIdle();
        // The scheduled step goes by the destination kind, so this has to say Checkout even though
        // no walk is under way.
        currentDestination = ClientDestionation::Checkout;
        // One text at a time over the head: the last attempt's makes way for this one's.
        HideAllInfosInstant();
        // The text would stay 4 seconds while the next attempt comes after 2, so without the
        // clearing above two texts would overlap.
        ShowFailureInfo(FailureText(cantGoCheckoutError, currentTriess), failureTextTime);
        ScheduleNextAction(nextTryTimeout);
        return;
    }
    Log::Info("A customer gives up on the checkout after {} tries", currentTriess);
    HideAllInfosInstant();
    ShowFailureInfo(LocalizationManager::GetLocalizedString("CLIENT_INFO_0"), failureTextTime);
    if (ClientManager* manager = ClientManager::Instance) manager->LeaveShop(*this);
}

// With a delay, the choice between checkout and exit is made when the time is up, from what the
// customer holds then. With a delay of zero or less it is made before this call returns.
void StoreClient::TryGoToCheckoutOrLeaveShop(float delay) {
    auto decide = [this] {
        if (HasSomethingToPayFor()) {
            TryGoToCheckout();
        } else if (ClientManager* manager = ClientManager::Instance) {
            manager->LeaveShop(*this);
        }
    };
    if (delay <= 0) {
        decide();
    } else {
        nextAction = After(delay, decide);
    }
}

// A customer without a walker counts as a refused walk. The arrival goes through
// OnDestinationReached, which judges it by the destination kind, so callers set that to Checkout
// once the walk is accepted.
bool StoreClient::WalkToQueuePlace(Transform& place) {
    ink::WalkingClient* walker = WalkingClient();
    return walker && walker->TryMove(place.Position(), [this] { OnDestinationReached(); });
}

// In the queue

bool StoreClient::MoveInQueue(Transform& pos) {
    // A new order to move replaces a retry still pending from an earlier one. Otherwise the old
    // loop could start a second walk.
    queueRetry.Stop();
    if (WalkToQueuePlace(pos)) {
        currentDestination = ClientDestionation::Checkout;
        if (ink::ClientModel* model = ClientModel()) model->PlayWalk();
        return true;
    }
    // Left standing, the customer would never reach its turn and the queue behind it would wait for good.
    queueRetry = StartRoutine(RetryMoveInQueue());
    // False means that the step has not begun yet, not that it is abandoned: the retry is already
    // running.
    return false;
}

// Waits before each try, the first included, and has no limit on tries, unlike the attempts to
// join a queue. It ends when a walk is accepted or the checkout has no place for this customer.
Routine StoreClient::RetryMoveInQueue() {
    for (;;) {
        co_await Seconds(nextTryTimeout);
        // Asked for afresh each round, since the queue may have moved on during the wait and the
        // place first refused may no longer be this customer's.
        Transform* place = checkout ? checkout->GetQueuePositionOf(*this) : nullptr;
        if (!place) co_return;
        if (WalkToQueuePlace(*place)) {
            currentDestination = ClientDestionation::Checkout;
            if (ink::ClientModel* model = ClientModel()) model->PlayWalk();
            co_return;
        }
    }
}

// Runs on arrival at the paying place as well as at a waiting place. The checkout decides which it
// is; a customer whose turn has not come stands idle and turns to the queue's facing.
void StoreClient::HandleCheckoutQueueReached() {
    if (!checkout) return;
    if (checkout->CheckCanCheckout(*this)) {
        StartCheckout();
        return;
    }
    if (ink::ClientModel* model = ClientModel()) model->PlayIdle();
    if (Transform* waiting = checkout->GetQueuePosition()) TweenRotate(transform(), waiting->Rotation(), turnTime);
    // Takes out any turn the pivot has of its own, so that the body faces the way the root is
    // being turned.
    if (Pivot) TweenLocalRotate(*Pivot, noTurn, turnTime);
}

// At the counter

void StoreClient::StartCheckout() {
    // A second arrival at the paying place (a move-up retried after all) must not lay the goods down twice.
    if (!checkout || checkout->CurrentClient() == this) return;
    if (ink::ClientModel* model = ClientModel()) model->PlayIdle();
    // The checkout is told before the turn begins, not half a second later when it ends, so the
    // check against a second arrival already has something to go by during the turn.
    checkout->StartCheckout(*this);
    if (Transform* paying = checkout->GetCheckoutPosition()) {
        // Goods, token or key wait for the end of the turn. Without a paying position there is
        // nothing to turn to and the next step follows at once.
        TweenRotate(transform(), paying->Rotation(), turnTime).OnComplete(this, [this] { BeginBeCheckouted(); });
    } else {
        BeginBeCheckouted();
    }
    if (Pivot) TweenLocalRotate(*Pivot, noTurn, turnTime);
}

// Chooses what the customer is served for. Goods come first: a customer with both goods and a
// finished tattoo lays the goods down and returns before the tattoo is looked at. With no goods,
// tattoo or room request, nothing is started.
void StoreClient::BeginBeCheckouted() {
    // Clears entries whose product is gone, so that a bag of nothing but such entries counts as
    // empty below.
    RemoveDead(boughtProducts);
    if (!boughtProducts.empty()) {
        PlaceProducts();
        return;
    }
    // Having the hotel part is not enough; there must also be a current rent request.
    const bool guest = hotelClient && hotelClient->RentRequestData();
    if (!checkout || (!HasDoneTattoo() && !guest)) return;
    // Nobody at the counter: the token or the room key waits until the player or a cashier sits down.
    if (checkout->PlayerInCheckout() || checkout->IsOccupiedByWorker()) {
        CheckoutOnPlayerSitOnCheckout();
    } else {
        checkout->SomeoneStartSitHere.Subscribe(this, &StoreClient::CheckoutOnPlayerSitOnCheckout);
    }
}

// Reached directly when someone is already at the counter, or later through the checkout's event.
// A finished tattoo takes precedence over a room request.
void StoreClient::CheckoutOnPlayerSitOnCheckout() {
    if (!checkout) return;
    // Done before any other test, so the handler runs at most once per subscription, even if the
    // customer turns out not to be the one served.
    checkout->SomeoneStartSitHere.Unsubscribe(this);
    if (checkout->CurrentClient() != this) return;
    if (ink::TattooingClient* tattooed = TattooingClient(); tattooed && tattooed->HasDoneTattoo()) {
        checkout->OnTattooingClient(*tattooed, checkout->IsOccupiedByWorker());
    } else if (hotelClient && hotelClient->RentRequestData()) {
        if (checkout->IsOccupiedByWorker()) {
            checkout->OnHotelClientWithWorker(*hotelClient);
        } else {
            checkout->OnHotelClient(*hotelClient);
        }
    }
}

void StoreClient::PlaceProducts() {
    if (!checkout) return;
    if (boughtProducts.empty()) {
        StartRoutine(WaitWithStartPaymentForPlayerOnCheckout());
        return;
    }
    for (const Ref<ShopProduct>& product : boughtProducts) {
        if (product) checkout->AddProductToCheckout(*product);
    }
}

Routine StoreClient::WaitWithStartPaymentForPlayerOnCheckout() {
    while (!checkout || !checkout->PlayerInCheckout()) co_await NextFrame();
    StartPayment();
}

// Paying

CheckoutType StoreClient::GetCheckoutType() {
    // Without a save the count is taken as 0, which gives cash.
    const int done = DataSaver::Instance ? DataSaver::Instance->GetCheckouts() : 0;
    if (done == 0) return CheckoutType::Cash;
    if (done == 1) return CheckoutType::Card;
    // A draw of 0.3 gives cash and one of 0.5 gives card. Each call draws again, so callers keep
    // the result in currentCheckoutType instead of asking twice.
    return Random::Value() < 0.5f ? CheckoutType::Cash : CheckoutType::Card;
}

void StoreClient::StartPayment() {
    // The counter asks once the last item is scanned, and a cashier asks if it has not: one object is held out.
    if (startedPayment && paymentObject) return;
    // The tattoo token and the room key also set startedPayment but leave paymentObject empty.
    // That is why the test above needs both: such a customer can still hold out its payment here.
    HoldOut(GetCheckoutType(), false);
    if (TutorialManager::Instance) {
        const bool card = currentCheckoutType == CheckoutType::Card;
        TutorialManager::Instance->ShowInitialInteractionHint(
            card ? InitialIteractionHint::TapCard : InitialIteractionHint::TapMoney, false);
    }
}

void StoreClient::ShowScanGymBandHint() {
    if (TutorialManager::Instance) {
        TutorialManager::Instance->ShowInitialInteractionHint(InitialIteractionHint::ScanGymBand, false);
    }
}

// Uses the cash object with the mobile flag set. When PayByCash is later called with that flag, it
// runs the callback kept here.
void StoreClient::StartMobilePayment(bool canInteract, std::function<void()> onDone) {
    HoldOut(CheckoutType::Cash, true);
    if (paymentObject) paymentObject->SetBlocked(!canInteract);
    onMobilePaymentDone = std::move(onDone);
}

// Checks what it needs before changing any state, so a failure does not mark the payment as
// started and a later request can try again.
void StoreClient::HoldOut(CheckoutType kind, bool isMobilePayment) {
    Environment* environment = Environment::Instance;
    if (!environment || !MoneyPos) {
        Log::Error("A customer cannot hold out its payment: no environment or money point");
        return;
    }
    startedPayment = true;
    currentCheckoutType = kind;
    SceneObject& payment = kind == CheckoutType::Card ? environment->CreateCard() : environment->CreateCash();
    payment.transform().SetParent(MoneyPos.get(), false);
    payment.transform().SetLocalPosition(Vec3{0});
    payment.transform().SetLocalRotation(noTurn);
    paymentObject = payment.GetComponent<PaymentObject>();
    if (paymentObject) paymentObject->Init(*this, isMobilePayment);
    if (ink::ClientModel* model = ClientModel()) model->PlayGiveMoney();
}

void StoreClient::PayByCash(bool isMobilePayment) {
    if (ink::ClientModel* model = ClientModel()) {
        model->Resume();
        model->PlayIdle();
    }
    // A mobile payment does not go through the checkout's own payment step: it is reported to the
    // game manager, the stored callback runs, and the method ends here.
    if (isMobilePayment) {
        if (GameManager::Instance) GameManager::Instance->OnCheckoutCompleted(0, 0, 1, {});
        if (onMobilePaymentDone) onMobilePaymentDone();
        return;
    }
    if (checkout) checkout->StartPayment(CheckoutType::Cash);
}

void StoreClient::PayByCard(Transform& card) {
    if (ink::ClientModel* model = ClientModel()) {
        model->Resume();
        model->PlayIdle();
    }
    // Remembered before the checkout is tested, so HideCard and TakeCardBack can find the card
    // even if there is no counter to put it on.
    cardObj = &card.object();
    if (!checkout) return;
    if (Transform* spot = checkout->CardPos()) {
        card.SetParent(spot);
        TweenLocalMove(card, Vec3{0}, cardTime);
        TweenLocalRotate(card, noTurn, cardTime);
        // Under its new parent the card is brought to the spot's own local scale, in the same half
        // second as the move and the turn.
        TweenScale(card, spot->LocalScale(), cardTime);
    }
    // Payment starts at once, while the card is still on its way to the counter.
    checkout->StartPayment(CheckoutType::Card);
}

void StoreClient::OnCheckoutOccupyByWorkerChanged(bool) {
    // The new value is not used; the payment object works out again for itself whether it can be
    // tapped.
    if (paymentObject) paymentObject->RefreshTappable();
}

TattooScanObject* StoreClient::StartTattooScanObject(std::function<void()> clicked, bool allowDelayedInteraction) {
    ink::TattooingClient* tattooed = TattooingClient();
    Environment* environment = Environment::Instance;
    // Everything is checked before the token is created, so a null result leaves no stray object
    // and no payment marked as started.
    if (!tattooed || !tattooed->HasDoneTattoo() || !tattooed->DoneTattooData() || !environment || !MoneyPos) {
        Log::Error("A customer has no finished tattoo or nowhere to hold its token out");
        return nullptr;
    }
    startedPayment = true;
    currentCheckoutType = GetCheckoutType();
    SceneObject& token = environment->CreateTattooScanObject();
    token.transform().SetParent(MoneyPos.get(), false);
    token.transform().SetLocalPosition(Vec3{0});
    token.transform().SetLocalRotation(noTurn);
    // The tattoo part keeps the token from here on, which is why HideTattooScanObject merely
    // passes the call on to it.
    tattooed->TattooScanObject(&token);
    ink::TattooScanObject* scan = token.GetComponent<ink::TattooScanObject>();
    if (scan) scan->Init(*tattooed->DoneTattooData(), std::move(clicked), allowDelayedInteraction);
    if (ink::ClientModel* model = ClientModel()) model->PlayGiveMoney();
    return scan;
}

void StoreClient::HideTattooScanObject() {
    if (ink::TattooingClient* tattooed = TattooingClient()) tattooed->HideTattooScanObject();
}

void StoreClient::HideCard() {
    // Shrinks the card but neither destroys nor forgets it; TakeCardBack still has to follow to
    // remove it.
    if (cardObj) TweenScale(cardObj->transform(), Vec3{0}, cardHideTime);
}

// Does nothing without a card, and forgets the card at the end, so DestroyPaymentObject and
// LeaveShop can both call it for the same customer.
void StoreClient::TakeCardBack() {
    if (!cardObj) return;
    Transform& card = cardObj->transform();
    card.SetParent(&transform());
    TweenLocalMove(card, cardBack, cardTime);
    // The delay equals the time of the move, so the card is removed just as it reaches the
    // customer.
    Destroy(*cardObj, cardTime);
    cardObj = nullptr;
}

void StoreClient::DestroyPaymentObject() {
    // Goes first because it moves the card under the customer. A card still at the money point
    // would otherwise be the child removed at once below, cutting its way back short.
    TakeCardBack();
    if (paymentObject) Destroy(paymentObject->object(), dropDelay);
    if (MoneyPos && !MoneyPos->Children().empty()) {
        Destroy(MoneyPos->Children().front()->object());
    } else {
        Log::Warning("The customer holds nothing at its money point to remove");
    }
}

// Leaving

void StoreClient::LeaveShop() {
    if (ClientManager* manager = ClientManager::Instance) manager->LeaveShop(*this);
}

void StoreClient::LeaveShop(Transform& leave) {
    // A pending retry would otherwise send the customer back to its queue place while it walks
    // out.
    queueRetry.Stop();
    TakeCardBack();
    if (paymentObject) Destroy(paymentObject->object(), dropDelay);
    leavePoint = &leave;
    // Set before the walk is tried, so that after a refusal the scheduled step is again one
    // towards an exit.
    currentDestination = ClientDestionation::Exit;
    ink::WalkingClient* walker = WalkingClient();
    // This walk has its own arrival callback: reaching the exit removes the customer instead of
    // going through OnDestinationReached.
    if (walker && walker->TryMove(leave.Position(), [this] { OnShopLeft(); })) {
        if (ink::ClientModel* model = ClientModel()) model->PlayWalk();
        return;
    }
    // Another exit a second later, and so on until one is reachable.
    if (ink::ClientModel* model = ClientModel()) model->PlayIdle();
    ScheduleNextAction(newExitDelay);
}

void StoreClient::OnShopLeft() {
    Destroy(object());
}

void StoreClient::LeaveShopDelayed(float delay) {
    // The customer counts as leaving during the whole delay, while the manager is asked to send it
    // out when the delay ends.
    currentDestination = ClientDestionation::Exit;
    nextAction = After(delay, [this] {
        if (ClientManager* manager = ClientManager::Instance) manager->LeaveShop(*this);
    });
}

// The hotel guest

ink::HotelClient& StoreClient::BecameHotelClient() {
    // Uses the remembered part, then one already on the object, and adds a new one last, so
    // repeated calls give back the same part and never add a second.
    if (!hotelClient) {
        hotelClient = object().GetComponent<ink::HotelClient>();
        if (!hotelClient) hotelClient = &object().AddComponent<ink::HotelClient>();
    }
    return *hotelClient;
}

HotelKeyObject* StoreClient::StartHotelKey(Transform& keySpawnPoint, Transform& keyPoint,
                                           std::function<void()> keyClicked, bool allowDelayedInteraction) {
    Environment* environment = Environment::Instance;
    // BecameHotelClient has to have been called earlier, since it is what fills in hotelClient;
    // this method does not add the part itself.
    if (!hotelClient || !environment) {
        Log::Error("A customer who is no hotel guest has no room key to lay down");
        return nullptr;
    }
    startedPayment = true;
    currentCheckoutType = GetCheckoutType();
    SceneObject& key = environment->CreateKey();
    Transform& keyTransform = key.transform();
    keyTransform.SetParent(&keySpawnPoint, false);
    keyTransform.SetLocalPosition(Vec3{0});
    keyTransform.SetLocalRotation(noTurn);
    // The key was first set exactly on the spawn point. Changing parents while keeping its place
    // in the world leaves it there, now with an offset from the key point, and the tween to zero
    // turns that offset into the visible slide.
    keyTransform.SetParent(&keyPoint, true);
    TweenLocalMove(keyTransform, Vec3{0}, keySlideTime);
    TweenLocalRotate(keyTransform, noTurn, keySlideTime);
    // The hotel part must know the key before it can take it away again in HideKey.
    hotelClient->SetHotelKeyObject(&key);
    HotelKeyObject* hotelKey = key.GetComponent<HotelKeyObject>();
    if (hotelKey) hotelKey->Init(*hotelClient, std::move(keyClicked), allowDelayedInteraction);
    return hotelKey;
}

void StoreClient::HideKey() {
    if (hotelClient) hotelClient->HideKey();
}

void StoreClient::OnHotelStayPaid() {
    // Shrinking takes 0.3 seconds and the way back 0.5, so the card has vanished from sight before
    // it is destroyed.
    HideCard();
    DestroyPaymentObject();
}

void StoreClient::SetWantedRoomToNullOnBeginCheckout() {
    // Just raises a flag that is read through ForceRoomToRentToNull; the hotel part and its
    // request are not touched here.
    forceRoomToRentToNull = true;
}

}  // namespace ink
