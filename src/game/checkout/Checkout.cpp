/*
 * Runs one counter: its queue, what is laid on it, and the payment. StartCheckout clears the last
 * sale and names the customer served. Scans move goods from checkoutedProducts to toBePaid and
 * raise currentPayment; once nothing is left to scan, ClientStartPayment asks the customer to pay.
 * StartPayment opens the payment, which ConfirmChange or TryPayWithCard settles, while
 * AutoProceedWithPayment takes the amount without either. These three end in HandlePaymentCorrect,
 * which sends the customer off, moves the queue up and closes the sale. currentClient and
 * paymentOpen say whether there is a sale to pay.
 */
#include "game/checkout/Checkout.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Numbers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/WorldLabel.h"
#include "game/checkout/CheckoutClient.h"
#include "game/checkout/screens/ChangeLabels.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SoundEngine.h"
#include "game/customers/ClientManager.h"
#include "game/hotel/HotelClient.h"
#include "game/hotel/HotelKeyObject.h"
#include "game/hotel/HotelRoom.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/shop/Environment.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooScanObject.h"
#include "game/tattoo/TattooingClient.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(Checkout);

namespace {

constexpr float productDelay = 0.5f;   // seconds before a laid item can be scanned
constexpr float productJump = 0.1f;    // metres
constexpr float changeFlight = 0.3f;   // seconds
// Longer than changeFlight, so a piece has finished shrinking 0.1 s before it is destroyed.
constexpr float changeGone = 0.4f;     // seconds until a flown piece is destroyed
constexpr float changeScatter = 0.1f;  // metres round the pile's point
constexpr float changeStep = 0.001f;   // metres each piece raises the pile
constexpr float signPop = 0.3f;        // seconds
constexpr float signShrinks = 0.7f;    // seconds from its pop until it shrinks, gone when the display resets
constexpr float signScale = 0.1f;
constexpr float resetDelay = 1;  // seconds

void PlaySound(PlayerEffect effect) {
    if (SoundEngine::Instance) SoundEngine::Instance->PlayPlayerEffect(effect);
}

// A percentage on top of prices. Without an environment or a store it is 0, which leaves prices as
// they are.
int DecorationsBonus() {
    if (!Environment::Instance) return 0;
    const Store* store = Environment::Instance->GetStore();
    return store ? store->GetDecorationsIncomeBonus() : 0;
}

}  // namespace

void Checkout::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("PlayerPosition", playerPosition)("WorkerPosition", workerPosition)(
        "PlayerLeftPosition", playerLeftPosition)("queuePositions", queuePositions)(
        "productPositions", productPositions)("CheckoutBag", CheckoutBag)("CheckoutAction", CheckoutAction)(
        "LeaveAction", LeaveAction)("toPayAmount", toPayAmount)("changeSpawnPoint", changeSpawnPoint)(
        "changePoint", changePoint)("CashPaymentView", CashPaymentView)("PaymentCorrect", PaymentCorrect)(
        "CardPaymentView", CardPaymentView)("TerminalValue", TerminalValue)("CardPos", cardPos)(
        "Collider", tapCollider)("outlineFast", outlineFast)("SomeoneStartSitHere", SomeoneStartSitHere);
    // The methods below test these references before using them, so a counter may leave out its
    // tattoo or room panel.
    fields("tattooSummaryGroup", tattooSummaryGroup)("tattooSummaryHeader", tattooSummaryHeader)(
        "tattooSummaryOriginalImage", tattooSummaryOriginalImage)("tattooSummaryDoneImage", tattooSummaryDoneImage)(
        "tattooSummaryScoreText", tattooSummaryScoreText)("emptyDoneSprite", emptyDoneSprite);
    fields("keyPoint", keyPoint)("keySpawnPoint", keySpawnPoint)("rentRoomGroup", rentRoomGroup)(
        "rentRoomHeader", rentRoomHeader)("rentRoomDurationHeader", rentRoomDurationHeader)(
        "rentRoomDurationValue", rentRoomDurationValue)("rentRoomPriceHeader", rentRoomPriceHeader)(
        "rentRoomPriceValue", rentRoomPriceValue)("rentRoomDirtyText", rentRoomDirtyText);
    fields.Operation("Leave", this, &Checkout::Leave);
}

void Checkout::OnCreate() {
    if (CheckoutBag) CheckoutBag->SetActive(false);
    // A working copy: AddMoreChange raises it with each piece, while the transform stays put as
    // the base that StartCheckout goes back to.
    if (changePoint) currentChangePoint = changePoint->Position();
    if (PaymentCorrect) PaymentCorrect->SetLocalScale(Vec3{0});
    if (tattooSummaryGroup) tattooSummaryGroup->SetActive(false);
    if (rentRoomGroup) rentRoomGroup->SetActive(false);
    Service<Localization>().LocaleChanged.Subscribe(this, &Checkout::OnLocaleChanged);
}

// These texts are put together from several pieces and set with SetText, so no key renews them
// when the language changes. The headers set with SetKey follow by themselves. A panel that is not
// showing is skipped, as it gets fresh text when it opens.
void Checkout::OnLocaleChanged() {
    if (tattooSummaryGroup && tattooSummaryGroup->IsActiveSelf() && tattooSummaryScoreText)
        tattooSummaryScoreText->SetText(TattooAccuracyText(summaryScore, summaryQuality));
    if (rentRoomGroup && rentRoomGroup->IsActiveSelf()) RefreshRoomRentDisplayInfo();
}

// Queue

Transform* Checkout::GetNextQueuePosition() const {
    const size_t n = clientsQueue.size();
    // With two customers waiting this is the spot at index 2. It is null once there are as many
    // customers as spots.
    return n < queuePositions.size() ? queuePositions[n].get() : nullptr;
}

// Appends without testing for room or for a customer who is already queued; both are for the
// caller to know.
void Checkout::AddToQueue(CheckoutClient& client) {
    clientsQueue.emplace_back(&client);
}

// Closes the gap and sends those behind forward: when the first of three goes, the second walks to
// spot 0 and the third to spot 1. A customer who is not in the queue changes nothing, so nobody is
// told to move.
void Checkout::RemoveFromQueue(CheckoutClient& client) {
    const auto at = std::find(clientsQueue.begin(), clientsQueue.end(), &client);
    if (at == clientsQueue.end()) return;
    clientsQueue.erase(at);
    // Destroyed customers are dropped before the walk, since the loop calls each entry without a
    // test and a dead one would also hold a spot.
    std::erase_if(clientsQueue, [](const Ref<CheckoutClient>& c) { return !c; });
    // A customer whose step is refused tries it again by itself a little later.
    for (size_t i = 0; i < clientsQueue.size() && i < queuePositions.size(); ++i) {
        if (queuePositions[i]) (void)clientsQueue[i]->MoveInQueue(*queuePositions[i]);
    }
}

bool Checkout::ClientExist(const CheckoutClient& client) const {
    return std::find(clientsQueue.begin(), clientsQueue.end(), &client) != clientsQueue.end();
}

bool Checkout::CheckCanCheckout(const CheckoutClient& client) const {
    // Only the head of the queue may be served, whoever else is already near the counter.
    return !clientsQueue.empty() && clientsQueue.front().get() == &client;
}

bool Checkout::IsQueueFull() const {
    return clientsQueue.size() >= queuePositions.size();
}

bool Checkout::HasMaxQueue() const {
    // True from one customer short of full: with four spots it turns true at three customers,
    // IsQueueFull at four.
    return clientsQueue.size() + 1 >= queuePositions.size();
}

Transform* Checkout::GetCheckoutPosition() const {
    return queuePositions.empty() ? nullptr : queuePositions[0].get();
}

Transform* Checkout::GetQueuePosition() const {
    // The spot at index 1, just behind the customer being served. It is null when the counter has
    // fewer than two spots.
    return queuePositions.size() < 2 ? nullptr : queuePositions[1].get();
}

// Null for a customer who is not queued, and for one whose index lies beyond the last spot.
Transform* Checkout::GetQueuePositionOf(const CheckoutClient& client) const {
    const auto at = std::find(clientsQueue.begin(), clientsQueue.end(), &client);
    if (at == clientsQueue.end()) return nullptr;
    const auto index = static_cast<size_t>(at - clientsQueue.begin());
    return index < queuePositions.size() ? queuePositions[index].get() : nullptr;
}

// Serving

void Checkout::StartCheckout(CheckoutClient& client) {
    // Must run before anything is laid down for this customer: it empties the lists and sets the
    // total to 0, so an item added earlier would drop out of the sale.
    checkoutedProducts.clear();
    toBePaid.clear();
    changeModels.clear();
    currentProductPos = 0;
    currentPayment = 0;
    UpdateToPay(CheckoutType::Cash);
    currentChange = 0;
    if (CheckoutBag) CheckoutBag->SetActive(false);
    currentClient = &client;
    // Calls off a ResetView still waiting from the last sale, which would otherwise set the new
    // customer's total to 0 up to a second later.
    resetingView = false;
    paymentOpen = false;
    if (changePoint) currentChangePoint = changePoint->Position();
    tattooScanObject = nullptr;
    HideTattooSummaryDisplayInfo();
    // Also ends the subscription to the last guest's room, so that its dirt no longer opens the
    // rent panel here.
    ForgetHotelClient();
}

void Checkout::AddProductToCheckout(ShopProduct& product) {
    product.object().SetActive(true);
    // An item can be hit only while the player stands at the counter. OnInteractionAction and
    // Leave switch the colliders of those already lying here.
    if (ink::Collider* collider = product.Collider()) collider->SetEnabled(playerInCheckout);
    if (!productPositions.empty()) {
        Transform* spot = productPositions[static_cast<size_t>(currentProductPos)].get();
        if (spot) product.PlaceOnSpot(*spot, ShopProduct::Location::OnCheckout, productJump, false, false);
    }
    StartRoutine(LetProductSettle(Ref<ShopProduct>(&product)));
    checkoutedProducts.emplace_back(&product);
    // Stops at the last spot, so the index stays valid however much is laid: with three spots,
    // items go to 0, 1, 2, 2 and so on.
    if (currentProductPos < static_cast<int>(productPositions.size()) - 1) ++currentProductPos;
    if (SoundEngine::Instance) SoundEngine::Instance->PlayGameEffect(GameplayEffect::PUT_ON_CHECKOUT);
}

// Runs beside the sale for half a second, in which the item may be destroyed or the player may
// leave. Both are therefore tested after the wait and not before it.
Routine Checkout::LetProductSettle(Ref<ShopProduct> product) {
    co_await Seconds(productDelay);
    if (!product) co_return;
    // Done even when the player is away, so that the item knows its counter; only the scanning by
    // hand waits for the player.
    product->SetCheckout(this);
    if (!playerInCheckout) co_return;
    product->SetCanBeScanned(true);
    // The first item laid is the first to settle; a customer lays the next ones before it has, so asking for the
    // only item on the counter would never hint at scanning when a customer brings several.
    const bool firstProduct = !checkoutedProducts.empty() && checkoutedProducts.front() == product;
    if (firstProduct && TutorialManager::Instance) {
        TutorialManager::Instance->ShowInitialInteractionHint(InitialIteractionHint::TapToScan, false);
    }
}

// An item that is not on the counter, or was scanned before, is ignored, so its price cannot be
// added twice.
void Checkout::OnProductScanned(ShopProduct& product) {
    const auto at = std::find(checkoutedProducts.begin(), checkoutedProducts.end(), &product);
    if (at == checkoutedProducts.end()) return;
    checkoutedProducts.erase(at);
    toBePaid.emplace_back(&product);
    // Each item is rounded to cents by itself, so the total is a sum of whole cents: 4.99 with a
    // bonus of 10 percent is 5.489 and adds 5.49.
    const float added = RoundTo(product.GetCurrentPrice() * (1 + DecorationsBonus() / 100.0f), 2);
    currentPayment += added;
    Log::Info("scanned product, added to pay: {0}, currentPayment: {1}", added, currentPayment);
    UpdateToPay(CheckoutType::Cash);
    // Items destroyed meanwhile are dropped here, or the list would never become empty and the
    // payment would never begin.
    std::erase_if(checkoutedProducts, [](const Ref<ShopProduct>& p) { return !p; });
    if (checkoutedProducts.empty()) {
        // A tattooed customer lays its token once its goods are scanned, and pays for both together.
        TattooingClient* tattooed = currentClient ? currentClient->GetComponent<TattooingClient>() : nullptr;
        if (tattooed && tattooed->HasDoneTattoo()) {
            OnTattooingClient(*tattooed, _isOccupiedByWorker);
        } else {
            ClientStartPayment();
        }
    }
    PlaySound(PlayerEffect::SCAN);
}

void Checkout::ClientStartPayment() {
    if (!currentClient) return;
    currentClient->StartPayment();
    currentCheckoutType = currentClient->PaymentKind();
    // Painted again although the amount is the same, because a card total is shown in another
    // colour than a cash one.
    UpdateToPay(currentCheckoutType);
    if (!_isOccupiedByWorker && GameManager::Instance && GameManager::Instance->mainUIManager)
        GameManager::Instance->mainUIManager->ShowAvailableActions(nullptr);
}

// The tattoo

void Checkout::OnTattooingClient(TattooingClient& tattooingClient, bool worker) {
    // A token that still lies here blocks a second one, which would replace the reference to the
    // first.
    if (!currentClient || WaitForScanTattooObject()) return;
    // The callback holds a Ref and tests it, since the token may be clicked after this counter is
    // gone.
    Ref<Checkout> self = this;
    tattooScanObject = currentClient->StartTattooScanObject(
        [self] {
            // Only the player serving at this counter takes the token; a cashier scans it by itself.
            if (self && self->PlayerServes()) self->OnTattooScanObjectClicked();
        },
        !worker);
    if (!tattooScanObject) {
        Log::Warning("A tattooed customer laid no token: it pays for its goods alone");
        ClientStartPayment();
        return;
    }
    if (PlayerServes()) ShowTattooSummaryOf(tattooingClient);
}

void Checkout::ShowTattooSummaryOf(const TattooingClient& tattooed) {
    if (GameManager::Instance && GameManager::Instance->mainUIManager)
        GameManager::Instance->mainUIManager->ShowAvailableActions(nullptr);
    ShowTattooSummaryDisplayInfo(tattooed.OriginalSprite(), tattooed.DoneSprite(), tattooed.DoneTattooScore(),
                                 tattooed.DoneTattooQuality());
}

// The quality picks the colour and the score gives the number: 0.874 with Good reads 87% in
// yellow.
std::string Checkout::TattooAccuracyText(float score, TattooQuality quality) {
    const char* colour = quality == TattooQuality::Awesome ? "green"
                         : quality == TattooQuality::Good  ? "yellow"
                                                           : "red";
    return LocalizationManager::GetLocalizedString("UI_ACCURACY") + ": <color=" + colour + ">" +
           std::to_string(RoundToInt(score * 100)) + "%</color>";
}

void Checkout::ShowTattooSummaryDisplayInfo(std::shared_ptr<const Texture> originalSprite,
                                            std::shared_ptr<const Texture> doneSprite, float score,
                                            TattooQuality quality) {
    // The counter shares ownership of both textures for as long as the panel shows them, because
    // the renderers below take bare pointers and would not keep them alive.
    summaryOriginal = std::move(originalSprite);
    summaryDone = std::move(doneSprite);
    summaryScore = score;
    summaryQuality = quality;
    if (tattooSummaryGroup) tattooSummaryGroup->SetActive(true);
    if (tattooSummaryHeader) tattooSummaryHeader->SetKey("UI_TATTOO_SUMMARY");
    if (tattooSummaryOriginalImage) tattooSummaryOriginalImage->sprite = summaryOriginal.get();
    if (tattooSummaryDoneImage) tattooSummaryDoneImage->sprite = summaryDone ? summaryDone.get() : emptyDoneSprite;
    if (tattooSummaryScoreText) tattooSummaryScoreText->SetText(TattooAccuracyText(score, quality));
}

void Checkout::HideTattooSummaryDisplayInfo() {
    if (tattooSummaryGroup) tattooSummaryGroup->SetActive(false);
    // The renderers let go of their pointers first; the textures may be freed as soon as the two
    // resets below run.
    if (tattooSummaryOriginalImage) tattooSummaryOriginalImage->sprite = nullptr;
    if (tattooSummaryDoneImage) tattooSummaryDoneImage->sprite = nullptr;
    summaryOriginal.reset();
    summaryDone.reset();
}

// The counterpart of HideTattooTokenFromPlayer, for a token that was laid while the player was not
// serving. It does nothing when no token lies here, so OnInteractionAction can call it without a
// test.
void Checkout::ShowTattooTokenToPlayer() {
    if (!tattooScanObject || !PlayerServes()) return;
    tattooScanObject->SetCanBeScanned(true);
    if (TattooingClient* tattooed = currentClient ? currentClient->GetComponent<TattooingClient>() : nullptr)
        ShowTattooSummaryOf(*tattooed);
}

// The token stays on the counter and still holds up the payment; only scanning it by hand and the
// summary end. ShowTattooTokenToPlayer brings both back.
void Checkout::HideTattooTokenFromPlayer() {
    if (!tattooScanObject) return;
    tattooScanObject->SetCanBeScanned(false);
    HideTattooSummaryDisplayInfo();
}

void Checkout::ShowRoomKeyToPlayer() {
    if (!keyOnCheckout || !PlayerServes()) return;
    keyOnCheckout->SetCanBeScanned(true);
    RefreshRoomRentDisplayInfo();
}

// As with the tattoo token, the key stays where it is and the sale goes on waiting for it.
void Checkout::HideRoomKeyFromPlayer() {
    if (!keyOnCheckout) return;
    keyOnCheckout->SetCanBeScanned(false);
    HideRoomRentDisplayInfo();
}

bool Checkout::WaitForScanTattooObject() const {
    return tattooScanObject.get() != nullptr;
}

void Checkout::OnTattooScanObjectClicked() {
    if (!tattooScanObject || !currentClient) return;
    TattooingClient* tattooed = currentClient->GetComponent<TattooingClient>();
    // Cleared before the rest, so that a second click returns at the top and
    // AutoProceedWithPayment no longer sees a token waiting.
    tattooScanObject = nullptr;
    // The customer no longer waits for someone to sit here; the counter's other listeners stay.
    SomeoneStartSitHere.Unsubscribe(currentClient.get());
    HideTattooSummaryDisplayInfo();
    currentClient->HideTattooScanObject();
    // The price must be in the total before ClientStartPayment below, which shows the amount and
    // asks the customer to pay it.
    if (tattooed && tattooed->DoneTattooData())
        AddDoneTattooPriceToPay(*tattooed->DoneTattooData(), tattooed->DoneTattooScore());
    PlaySound(PlayerEffect::SCAN);
    ClientStartPayment();
}

// The score scales the price before the bonus: a price of 80 at a score of 0.75 with a bonus of 10
// percent adds 80 * 0.75 * 1.1 = 66.
void Checkout::AddDoneTattooPriceToPay(const TattooData& tattoo, float score) {
    const float added = RoundTo(tattoo.MyStorePrice() * score * (1 + DecorationsBonus() / 100.0f), 2);
    currentPayment += added;
    Log::Info("add done tattoo price, added to pay: {0}, currentPayment: {1}", added, currentPayment);
    UpdateToPay(CheckoutType::Cash);
}

// Scans without asking whether the player serves, unlike the token's own callback. False means
// that no token was waiting and nothing has changed.
bool Checkout::TryForceScanTattooObject() {
    if (!WaitForScanTattooObject()) return false;
    OnTattooScanObjectClicked();
    return true;
}

// The hotel guest

void Checkout::OnHotelClient(HotelClient& hotelClient) {
    LayRoomKey(hotelClient, true);
}

void Checkout::OnHotelClientWithWorker(HotelClient& hotelClient) {
    LayRoomKey(hotelClient, false);
}

void Checkout::LayRoomKey(HotelClient& hotelClient, bool allowDelayedInteraction) {
    // One key at a time: a second call while a key lies here does nothing, so the room is not
    // subscribed to twice.
    if (!currentClient || WaitForScanHotelKey()) return;
    HotelRoom* room = hotelClient.WantedRoom();
    // The room may have been taken, locked or be in a maid's hands since the guest set out.
    if (!room || !hotelClient.RentRequestData() || !HotelRoomsRentManager::IsAvailableToRent(*room)) {
        Log::Warning("A hotel guest's room is not to be had: the guest goes");
        OnHotelClientWithoutAvailableHotelRoom();
        return;
    }
    if (!keySpawnPoint || !keyPoint) {
        Log::Error("The checkout has no place for a room key: the guest pays at once");
        ClientStartPayment();
        return;
    }
    Ref<Checkout> self = this;
    keyOnCheckout = currentClient->StartHotelKey(
        *keySpawnPoint, *keyPoint,
        [self] {
            // Only the player serving at this counter takes the key; a cashier scans it by itself.
            if (self && self->PlayerServes()) self->OnKeyClicked();
        },
        allowDelayedInteraction);
    // No key came, so there is nothing to scan. The guest pays straight away instead of waiting
    // for a click that cannot happen.
    if (!keyOnCheckout) {
        ClientStartPayment();
        return;
    }
    // Remembered apart from the guest, so that ForgetHotelClient can unsubscribe from this same
    // room even after currentClient has been emptied.
    rentedRoom = room;
    // The panel follows the room's dirt while the key lies here: the price it shows is the price of the stay.
    room->DirtyChanged.Subscribe(this, &Checkout::RefreshRoomRentDisplayInfo);
    if (PlayerServes()) RefreshRoomRentDisplayInfo();
}

// Works like the token's click: the key is cleared first, then the guest is told, and the payment
// begins last. The rent panel stops following the room's dirt from here on.
void Checkout::OnKeyClicked() {
    if (!keyOnCheckout || !currentClient) return;
    keyOnCheckout = nullptr;
    // The guest no longer waits for someone to sit here; the counter's other listeners stay.
    SomeoneStartSitHere.Unsubscribe(currentClient.get());
    // rentedRoom itself stays set until ForgetHotelClient, which may unsubscribe once more.
    if (rentedRoom) rentedRoom->DirtyChanged.Unsubscribe(this);
    currentClient->HideKey();
    PlaySound(PlayerEffect::SCAN);
    ClientStartPayment();
}

bool Checkout::TryForceScanKey() {
    if (!WaitForScanHotelKey()) return false;
    OnKeyClicked();
    return true;
}

bool Checkout::WaitForScanHotelKey() const {
    return keyOnCheckout.get() != nullptr;
}

// Also runs whenever the room's dirt changes, so it works everything out anew from the customer
// served. Without a guest, a wanted room or a rent request it leaves the panel as it is.
void Checkout::RefreshRoomRentDisplayInfo() {
    CheckoutClient* client = currentClient.get();
    HotelClient* guest = client ? client->HotelClient() : nullptr;
    HotelRoom* room = guest ? guest->WantedRoom() : nullptr;
    if (!room || !guest->RentRequestData()) return;
    float perHour = 0;
    float penalty = 0;
    (void)room->GetRentPrice(guest->RentRequestData()->RentDuration, perHour, penalty);
    ShowRoomRentDisplayInfo(*guest->RentRequestData(), perHour, penalty);
}

void Checkout::ShowRoomRentDisplayInfo(const HotelRoomsRentManager::RentRequestData& rentRequest, float perHour,
                                       float dirtPenaltyMultiplier) {
    using L = LocalizationManager;
    // Room ids count from 0 while the sign counts from 1: id 4 is shown as number 5.
    if (rentRoomGroup) rentRoomGroup->SetActive(true);
    if (rentRoomHeader)
        rentRoomHeader->SetText(L::GetLocalizedString("UI_ROOM_RENT") + " " +
                                L::GetLocalizedString("UI_NUMBER_SHORTCUT") + " " +
                                std::to_string(rentRequest.RoomId + 1));
    if (rentRoomDurationHeader) rentRoomDurationHeader->SetKey("UI_ROOM_RENT_DURATION");
    if (rentRoomDurationValue)
        rentRoomDurationValue->SetText(
            L::GetLocalizedStringParams("UI_X_HOURS", {std::to_string(rentRequest.RentDuration)}));
    if (rentRoomPriceHeader) rentRoomPriceHeader->SetKey("UI_ROOM_RENT_PRICE");
    if (rentRoomPriceValue)
        rentRoomPriceValue->SetText(
            "$ " + L::GetLocalizedStringParams("UI_X_PER_HOUR", {FormatNumber(perHour, "0.00", Culture::Current)}));
    Log::Info("ShowRoomRentDisplayInfo dirtPenaltyMultiplier: {0}", dirtPenaltyMultiplier);
    if (!rentRoomDirtyText) return;
    // The line about dirt appears only with a penalty above 0, and gives it in percent: 0.25 reads
    // as 25.
    rentRoomDirtyText->object().SetActive(dirtPenaltyMultiplier > 0);
    if (dirtPenaltyMultiplier > 0)
        rentRoomDirtyText->SetText(L::GetLocalizedStringParams(
            "DIRTY_ROOM_CHECKOUT_MESSAGE", {std::to_string(RoundToInt(dirtPenaltyMultiplier * 100))}));
}

void Checkout::HideRoomRentDisplayInfo() {
    if (rentRoomGroup) rentRoomGroup->SetActive(false);
}

// May be called at any time, with or without a guest: StartCheckout, a paid stay and a refused
// guest all come through here.
void Checkout::ForgetHotelClient() {
    if (rentedRoom) rentedRoom->DirtyChanged.Unsubscribe(this);
    rentedRoom = nullptr;
    keyOnCheckout = nullptr;
    HideRoomRentDisplayInfo();
}

void Checkout::OnHotelClientWithoutAvailableHotelRoom() {
    // Held in a local, because currentClient is emptied before the guest is told to leave and is
    // then still needed for the queue.
    Ref<CheckoutClient> client = currentClient;
    currentClient = nullptr;
    paymentOpen = false;
    ForgetHotelClient();
    if (client) {
        client->LeaveShop();
        RemoveFromQueue(*client);
    }
    CloseSale();
}

// Payment

float Checkout::GetCashRecieved(float amount) {
    // Draws the kind of note that the customer pays with. A drawn value of 0 stands for paying the
    // exact amount, and must be caught before the division below.
    const float note = ChangeNotes[notes.Range(0, static_cast<int>(std::size(ChangeNotes)))];
    if (note == 0) return amount;
    // Only notes up to 10 can come with extra ones: a draw of 0.5 gives floor(1.5) = 1 more note.
    const int extra = note <= 10 ? static_cast<int>(std::floor(3 * notes.Value())) : 0;
    // One note more than fits in the amount, so the sum always exceeds it: 12.30 in notes of 5 is
    // floor(2.46) + 1 = 3 notes, or 15, and 20 with one extra. Even an amount of exactly 10 is
    // paid with 15.
    return note * (std::floor(amount / note) + 1 + static_cast<float>(extra));
}

void Checkout::StartPayment(CheckoutType type) {
    MainUIManager* ui = GameManager::Instance ? GameManager::Instance->mainUIManager.get() : nullptr;
    // A second tap of cash or card would start the payment again over the open one.
    if (paymentOpen) return;
    if (!_isOccupiedByWorker && ui) ui->ShowAvailableActions(nullptr);
    // With nobody left shopping, the next customer need not wait for the timer.
    if (ClientManager::Instance) ClientManager::Instance->SpeedUpSpawnNextClient();
    HideRoomRentDisplayInfo();
    currentCheckoutType = type;
    paymentOpen = true;
    // A card needs no change, so this branch ends early; the amount keyed in is compared later by
    // TryPayWithCard.
    if (type == CheckoutType::Card) {
        if (CardPaymentView) CardPaymentView->SetActive(true);
        if (ui) ui->ShowTerminal();
        if (TutorialManager::Instance) {
            TutorialManager::Instance->ShowInitialInteractionHint(InitialIteractionHint::EnterPayment, true);
        }
        PlaySound(PlayerEffect::TERMINAL_START);
        return;
    }
    if (CashPaymentView) CashPaymentView->object().SetActive(true);
    currentChange = 0;
    const float received = GetCashRecieved(currentPayment);
    // The sum handed over is drawn at random, so the change is worked out once here and kept.
    // ConfirmChange measures against this value and does not draw again.
    requiredChange = received - currentPayment;
    if (CashPaymentView) CashPaymentView->SetReceivedAndChange(received, requiredChange);
    if (ui) ui->ShowGiveChange();
    if (TutorialManager::Instance) {
        TutorialManager::Instance->ShowInitialInteractionHint(InitialIteractionHint::GiveTheChange, true);
    }
    PlaySound(PlayerEffect::CASHIER_DRAWER);
}

void Checkout::AddMoreChange(const Template& model, float value) {
    currentChange += value;
    // Without a point for the pile the counter itself serves as parent, and also as the start when
    // no spawn point is set.
    Transform* parent = changePoint ? changePoint.get() : &transform();
    const Vec3 from = changeSpawnPoint ? changeSpawnPoint->Position() : parent->Position();
    SceneObject& piece = Instantiate(model, from, Quat{1, 0, 0, 0}, nullptr);
    piece.transform().SetParent(parent);
    const float angle = Random::Range(0.0f, 360.0f);
    // The square root spreads the pieces evenly over the disc; a plain random radius would crowd
    // them at the centre. A draw of 0.25 gives 0.1 * 0.5 = 0.05 metres.
    const float radius = changeScatter * std::sqrt(Random::Value());
    const Vec3 scatter{radius * std::cos(glm::radians(angle)), 0, radius * std::sin(glm::radians(angle))};
    TweenMove(piece.transform(), currentChangePoint + scatter, changeFlight);
    TweenRotate(piece.transform(), Vec3{0, Random::Range(0.0f, 360.0f), 0}, changeFlight);
    // Each piece lands a millimetre above the last, so ten of them make a pile one centimetre high
    // and flat pieces do not share a plane.
    currentChangePoint.y += changeStep;
    changeModels.emplace_back(&piece);
    if (CashPaymentView) CashPaymentView->UpdateGiving(currentChange);
}

// Takes back all that was given so far: the pieces fly home and shrink, and the sum starts again
// from 0. The payment stays open and requiredChange stays as it was.
void Checkout::ResetChange() {
    const Vec3 back = changeSpawnPoint ? changeSpawnPoint->Position() : transform().Position();
    for (const Ref<SceneObject>& piece : changeModels) {
        if (!piece) continue;
        TweenScale(piece->transform(), Vec3{0}, changeFlight);
        TweenMove(piece->transform(), back, changeFlight);
        // The list can be cleared at once because the destruction is already scheduled for each
        // piece.
        Destroy(*piece, changeGone);
    }
    changeModels.clear();
    currentChange = 0;
    if (CashPaymentView) CashPaymentView->UpdateGiving(0);
}

GiveChangeResult Checkout::ConfirmChange() {
    Log::Info("Cash payment required and paid: {} {}", requiredChange, currentChange);
    if (!paymentOpen) return GiveChangeResult::NOT_ENOUGH;
    // A shortfall smaller than Tolerance passes, since sums of float coins and notes seldom match
    // to the last digit.
    if (currentChange < requiredChange && requiredChange - currentChange >= Tolerance) {
        PlaySound(PlayerEffect::PAYMENT_WRONG);
        return GiveChangeResult::NOT_ENOUGH;
    }
    // What was received less what was given back: for 12.30 paid with 15 the change is 2.70, and
    // giving 3 leaves 2.70 + 12.30 - 3 = 12.
    const float income = requiredChange + currentPayment - currentChange;
    const float dollars = DataSaver::Instance ? DataSaver::Instance->GetDollars() : 0;
    // Too much change is allowed and simply costs the shop. It is refused only when the sale turns
    // into a loss that would take the money below LeastDollarsLeft; the pieces then stay on the
    // counter and the payment stays open.
    if (income < 0 && dollars + income < LeastDollarsLeft) return GiveChangeResult::TOO_MUCH;
    Vec3 to = transform().Position();
    if (currentClient) to = currentClient->transform().Position();
    // The pieces fly to a point 1.5 metres above the customer's origin, or above the counter's
    // when nobody is served.
    to.y += 1.5f;
    for (const Ref<SceneObject>& piece : changeModels) {
        if (!piece) continue;
        TweenScale(piece->transform(), Vec3{0}, changeFlight);
        TweenMove(piece->transform(), to, changeFlight);
        Destroy(*piece, changeGone);
    }
    changeModels.clear();
    HandlePaymentCorrect(currentPayment, income, static_cast<int>(toBePaid.size()));
    return GiveChangeResult::OK;
}

void Checkout::UpdateTerminalVal(const std::string& text) {
    if (TerminalValue) TerminalValue->SetText(text);
}

// Accepts the amount keyed in when it is within Tolerance of the total. A wrong amount, or no open
// payment, returns false and leaves the terminal as it is.
bool Checkout::TryPayWithCard(float value) {
    Log::Info("Card payment required and paid: {} {}", currentPayment, value);
    if (!paymentOpen || std::abs(value - currentPayment) >= Tolerance) return false;
    if (CardPaymentView) CardPaymentView->SetActive(false);
    HandlePaymentCorrect(value, value, static_cast<int>(toBePaid.size()));
    return true;
}

bool Checkout::AutoProceedWithPayment() {
    // Destroyed items must not count as lying on the counter, or the test below would refuse this
    // payment for good.
    std::erase_if(checkoutedProducts, [](const Ref<ShopProduct>& p) { return !p; });
    // An item, a tattoo token or a room key still on the counter would go unpaid, and with nobody served there is
    // nothing to take.
    if (!currentClient || !checkoutedProducts.empty() || WaitForScanTattooObject() || WaitForScanHotelKey()) {
        Log::Warning(
            "Cannot take the payment: {} items still lie on the counter, a token or key waits: {}, customer "
            "served: {}",
            checkoutedProducts.size(), WaitForScanTattooObject() || WaitForScanHotelKey(), currentClient != nullptr);
        return false;
    }
    // Needs no open payment and involves no change, so the sum due and the income are the same.
    HandlePaymentCorrect(currentPayment, currentPayment, static_cast<int>(toBePaid.size()));
    return true;
}

void Checkout::HandlePaymentCorrect(float rawIncome, float income, int productsCount) {
    // Only an open payment completes, once: a second tap of cash or card finds it closed.
    paymentOpen = false;
    Ref<CheckoutClient> client = currentClient;
    // The counter is idle until the next customer's turn: nothing of this sale can be paid again.
    currentClient = nullptr;
    // The customer may be gone by now; the sale is then still closed and counted, only without
    // anyone to send away.
    if (client) {
        if (HotelClient* guest = client->HotelClient()) {
            // A paid stay: the guest takes its room instead of leaving.
            if (HotelRoom* room = guest->WantedRoom()) room->SetHotelClientInRoom(false);
            if (HotelRoomsRentManager::Instance) HotelRoomsRentManager::Instance->AcceptHotelClientRentRequest(*guest);
            guest->GoToMyHotelRoom();
            client->OnHotelStayPaid();
            ForgetHotelClient();
        } else {
            client->LeaveShop();
        }
        // Comes after the customer has been sent off, and starts the others walking forward.
        RemoveFromQueue(*client);
    }
    // Closed before the sale is reported below, so that whoever hears of it finds the counter
    // already without a customer or an open payment.
    CloseSale();
    if (GameManager::Instance) {
        InteractionSystem* interaction = InteractionSystem::Instance.get();
        const std::vector<ActionData*> actions =
            interaction ? GetAvailableActions(*interaction) : std::vector<ActionData*>{};
        GameManager::Instance->OnCheckoutCompleted(rawIncome, income, productsCount, actions);
    }
    PlaySound(PlayerEffect::PAYMENT_OK);
}

// The common end of a paid sale and of a guest who found no room. The total stays on the display
// until ResetView clears it.
void Checkout::CloseSale() {
    if (CheckoutBag) CheckoutBag->SetActive(false);
    if (CashPaymentView) CashPaymentView->object().SetActive(false);
    PopPaidSign();
    StartRoutine(ResetView());
}

void Checkout::PopPaidSign() {
    if (!PaymentCorrect) return;
    // The last sale's delayed shrinking may still be pending, and would make the new sign vanish
    // too early.
    KillTweens(*PaymentCorrect);
    PaymentCorrect->SetLocalScale(Vec3{0});
    TweenScale(*PaymentCorrect, Vec3{signScale}, signPop);
    // Starts 0.7 s after the pop begins and takes 0.3 s, so it ends at 1 s, together with the wait
    // in ResetView.
    TweenScale(*PaymentCorrect, Vec3{0}, signPop).SetDelay(signShrinks);
}

Routine Checkout::ResetView() {
    resetingView = true;
    co_await Seconds(resetDelay);
    if (PaymentCorrect) PaymentCorrect->SetLocalScale(Vec3{0});
    // False when StartCheckout has run during the wait: the total then belongs to the next
    // customer and must not be touched.
    if (resetingView) {
        resetingView = false;
        currentPayment = 0;
        UpdateToPay(CheckoutType::Cash);
    }
}

void Checkout::UpdateToPay(CheckoutType type) {
    if (!toPayAmount) return;
    // Formatted by the player's culture at the time of painting, so the decimal sign may differ
    // between languages.
    const std::string number = FormatNumber(currentPayment, "0.00", Culture::Current);
    toPayAmount->SetText(type == CheckoutType::Card ? "$<color=yellow>" + number + "</color>" : "$" + number);
}

// The player and the cashier

void Checkout::OnInteractionAction(InteractionSystem& sourceContext) {
    SetCanInteract(false);
    // Set before the actions are gathered below, because GetAvailableActions offers LeaveAction
    // only while this is true.
    playerInCheckout = true;
    SetCountersProductsColliders(true);
    if (PlayerManager::Instance && playerPosition)
        PlayerManager::Instance->MovePlayerToFixedPosition(*playerPosition, true);
    if (GameManager::Instance && GameManager::Instance->mainUIManager) {
        const std::vector<ActionData*> actions = GetAvailableActions(sourceContext);
        GameManager::Instance->mainUIManager->ShowAvailableActions(&actions);
    }
    sourceContext.SetCurrentCheckout(this);
    // Off for as long as the player stands here; Leave switches it on again, without which the
    // counter could not be tapped a second time.
    if (tapCollider) tapCollider->SetEnabled(false);
    bool anyProduct = false;
    for (const Ref<ShopProduct>& product : checkoutedProducts) {
        if (!product) continue;
        // Items laid while the player was away never became scannable in LetProductSettle, so they
        // are opened up here.
        product->SetCanInteract(true);
        product->ShowOutline(true);
        anyProduct = true;
    }
    if (anyProduct && TutorialManager::Instance) {
        TutorialManager::Instance->ShowInitialInteractionHint(InitialIteractionHint::TapToScan, false);
    }
    if (currentClient) currentClient->OnCheckoutOccupyByWorkerChanged(_isOccupiedByWorker);
    // A token laid down for a cashier who has gone would lie there for good, holding up the queue and the day.
    ShowTattooTokenToPlayer();
    ShowRoomKeyToPlayer();
    // Raised last, when the counter is ready: a customer who waits for someone to sit here may act
    // on it at once.
    SomeoneStartSitHere.Raise();
}

ActionData* Checkout::GetDefaultAction(InteractionSystem&) {
    return CheckoutAction;
}

std::vector<ActionData*> Checkout::GetAvailableActions(InteractionSystem&) {
    if (playerInCheckout && LeaveAction) return {LeaveAction};
    return {};
}

// Undoes what OnInteractionAction set up, item by item. The goods, the token and the key stay on
// the counter, and the sale goes on when someone takes the place again.
void Checkout::Leave() {
    SetCanInteract(true);
    playerInCheckout = false;
    SetCountersProductsColliders(false);
    if (tapCollider) tapCollider->SetEnabled(true);
    for (const Ref<ShopProduct>& product : checkoutedProducts) {
        if (!product) continue;
        product->ReadyForInteraction = false;
        product->SetCanInteract(false);
        product->ShowOutline(false);
    }
    HideTattooTokenFromPlayer();
    HideRoomKeyFromPlayer();
    if (PlayerManager::Instance && playerLeftPosition)
        PlayerManager::Instance->MovePlayerToFixedPosition(*playerLeftPosition, false);
    if (currentClient) currentClient->OnCheckoutOccupyByWorkerChanged(_isOccupiedByWorker);
}

// A cashier who sits down takes the counter over from the player, whose token and key are closed
// to scanning by hand. When the cashier goes, the counter only becomes usable again; the player
// must take the place to go on.
void Checkout::SetOccupiedByWorker(bool value) {
    _isOccupiedByWorker = value;
    SetCanInteract(!value);
    if (value && playerInCheckout) playerInCheckout = false;
    if (value) {
        HideTattooTokenFromPlayer();
        HideRoomKeyFromPlayer();
    }
    // The customer hears of both changes, while the event below is raised only when someone
    // arrives.
    if (currentClient) currentClient->OnCheckoutOccupyByWorkerChanged(value);
    if (value) SomeoneStartSitHere.Raise();
}

void Checkout::ShowOutlineImpl(bool flag) {
    if (outlineFast) outlineFast->SetEnabled(flag);
    // Readiness follows the outline, so an item or counter that is not highlighted is not ready
    // either. It is set even when there is no outline to show.
    ReadyForInteraction = flag;
}

// Touches only what still waits to be scanned: an item leaves this list with its scan, and its
// collider is then no longer switched here.
void Checkout::SetCountersProductsColliders(bool enabled) {
    for (const Ref<ShopProduct>& product : checkoutedProducts) {
        if (!product) continue;
        if (ink::Collider* collider = product->Collider()) collider->SetEnabled(enabled);
    }
}

}  // namespace ink
