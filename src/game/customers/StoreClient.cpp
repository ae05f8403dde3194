/*
 * Runs a customer's visit as a chain of walks and timed steps between shelves, tattoo chair,
 * checkout and exit. currentDestination says what the present walk is for: OnDestinationReached
 * branches on it at arrival and PerformNextAction when a delay ends, so it must be set with each
 * walk. A shelf visit goes from GoToCupboard through the turn in HandleShelfReached to BuyProduct,
 * and from there to TakeProduct or CheckShowToExpensive. GoToFirstCupboard must open a shopping
 * round, since it sets the counters that decide when PerformNextAction stops sending the customer
 * to shelves.
 */
#include "game/customers/StoreClient.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Random.h"
#include "engine/tween/Tween.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SceneUtilities.h"
#include "game/core/Utils.h"
#include "game/customers/ClientManager.h"
#include "game/customers/ClientModel.h"
#include "game/customers/ClientSpawner.h"
#include "game/customers/WalkingClient.h"
#include "game/hotel/HotelClient.h"
#include "game/save/DataSaver.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/ProductData.h"
#include "game/shop/ShelvesList.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/tattoo/TattooingClient.h"

namespace ink {

INK_REGISTER(StoreClient);

namespace {

/// A customer counts as standing at a shelf when it is this close to the standing point, in metres.
constexpr float shelfReachedDistance = 0.2f;
/// Seconds a taken item takes from the shelf to the hand, and from the hand to the bag.
constexpr float toHandTime = 0.1f;
// TakeProduct schedules the next step with its own literal 0.2 s, so a longer time here would let
// that step begin before the item is in the bag.
constexpr float toBagTime = 0.2f;
/// Seconds a floating text takes to shrink away.
constexpr float infoShrinkTime = 0.3f;
/// Shoppers whose middles are closer than this, in metres, would stand inside each other.
constexpr float personalSpace = 0.45f;
/// How far, in metres, and in how many seconds a shopper steps aside along the shelf for another at its point.
constexpr float sideStep = 0.5f;
constexpr float sideStepTime = 0.4f;

/// The distance from the point to the nearest other shopper, on the floor.
float RoomAround(const StoreClient& self, Vec3 point) {
    // Stays infinite when there is no other shopper, so a caller comparing it with a limit finds
    // room enough. Height is ignored: the offset uses x and z alone.
    float room = std::numeric_limits<float>::infinity();
    if (ClientManager* manager = ClientManager::Instance) {
        for (const Ref<StoreClient>& other : manager->ShoppingClients()) {
            if (!other || other.get() == &self) continue;
            const Vec3 offset = other->transform().Position() - point;
            room = std::min(room, glm::length(Vec2{offset.x, offset.z}));
        }
    }
    return room;
}

Store* TheStore() {
    Environment* environment = Environment::Instance;
    return environment ? environment->GetStore() : nullptr;
}

/// Shelf groups of the store that hold goods, and the number of distinct product types customers would buy.
struct ShelvesOnOffer {
    std::vector<ShelvesList*> parts;
    int affordableTypes = 0;
};

// Without an environment or a store the offer stays empty, and the caller handles that like a shop
// with bare shelves.
ShelvesOnOffer ShelvesToShopFrom() {
    ShelvesOnOffer offer;
    if (const Store* store = TheStore()) {
        offer.parts = store->GetFullCupboardParts();
        offer.affordableTypes = static_cast<int>(store->GetAvailableProducts().size());
    }
    return offer;
}

/// Whether a shelf group may still be used: a packed cupboard is on its way out by the end of the frame, and one
/// that the player is carrying to another place has no place to stand at.
bool IsUsable(const ShelvesList* part) {
    return part && !part->object().IsBeingDestroyed() && part->ClientPosition &&
           !(part->Cupboard && part->Cupboard->IsCheckingPlacement());
}

}  // namespace

void StoreClient::Describe(Fields& fields) {
    fields("BoughtProductParent", BoughtProductParent)("HandProductPos", HandProductPos)("MoneyPos", MoneyPos)(
        "InfoPos", InfoPos)("Pivot", Pivot)("rotateSpeed", rotateSpeed)("nextTryTimeout", nextTryTimeout)("maxTries",
                                                                                                          maxTries);
}

void StoreClient::OnDestroy() {
    if (ClientManager* manager = ClientManager::Instance) manager->OnClientDestroyed(*this);
}

// Shopping

int StoreClient::GetMaxWantedProductsCount() {
    const DataSaver* saver = DataSaver::Instance;
    // Without a saver the level counts as 0, which gives a maximum of 4.
    return GetMaxWantedProductsCount(saver ? saver->GetStoreLevel() : 0);
}

// Each limit already belongs to the next step: level 1 gives 4, level 2 gives 6 and level 20 gives
// 15.
int StoreClient::GetMaxWantedProductsCount(int storeLevel) {
    if (storeLevel < 2) return 4;
    if (storeLevel < 5) return 6;
    if (storeLevel < 10) return 8;
    if (storeLevel < 20) return 10;
    return 15;
}

// Turns u, from 0 up to but not including 1, into a number of visits. With 3 available and a max
// of 6, n is 4 and total 5, so u = 0.9 gives 4, while u = 0.1 gives 0 and is raised to 1. With 10
// available, n and total are both 6, so the result stops at 5, one below the max.
int StoreClient::DrawWantedVisits(int available, int max, float u) {
    const int n = std::min(available + 1, max);
    const int total = n < max ? n + 1 : n;
    const int drawn = static_cast<int>(u * static_cast<float>(total));
    Log::Info("Randomed: {} {}", drawn, total);
    return std::max(drawn, 1);
}

bool StoreClient::GoToFirstCupboard(ShelvesList& board, int desiredProds) {
    productsToBuy = desiredProds;
    maxWents = desiredProds;
    // This must come before GoToCupboard: PlayWalk there calls Init(false), which on a fresh body
    // would hide the shopping bag for good.
    if (ink::ClientModel* model = ClientModel()) model->Init(true);
    return GoToCupboard(board);
}

bool StoreClient::GoToCupboard(ShelvesList& board) {
    ink::WalkingClient* walker = WalkingClient();
    if (!walker || !IsUsable(&board)) return false;
    // The destination, shelf and visit count change after the walk is accepted, so a refusal
    // leaves them as they were and the caller can try another shelf.
    if (!walker->TryMove(board.ClientPosition->Position(), [this] { OnDestinationReached(); })) return false;
    currentDestination = ClientDestionation::Shelf;
    if (ink::ClientModel* model = ClientModel()) model->PlayWalk();
    nextCupboard = &board;
    ++doneWents;
    return true;
}

void StoreClient::OnDestinationReached() {
    switch (currentDestination) {
        case ClientDestionation::Shelf: {
            // A group packed away on the way is met as an emptied one: the visit buys nothing.
            ShelvesList* part = nextCupboard.get();
            if (!IsUsable(part)) {
                nextCupboard = nullptr;
                // With no shelf to name, no text appears; the customer goes on to its next step or
                // leaves after 3 seconds.
                CheckShowToExpensive(nullptr);
            } else if (Distance(transform().Position(), part->ClientPosition->Position()) <= shelfReachedDistance) {
                HandleShelfReached();
            } else {
                // The walk ended short of the standing point. A second later PerformNextAction
                // counts the visit as used and chooses what follows, without a purchase.
                ScheduleNextAction(1);
            }
            break;
        }
        case ClientDestionation::Queue:
        case ClientDestionation::Exit:
            ScheduleNextAction(1);
            break;
        case ClientDestionation::Checkout:
            HandleCheckoutQueueReached();
            break;
        case ClientDestionation::StoreDoor:
            GoTakeProductsOrGoCheckout();
            break;
        case ClientDestionation::TattooingChair: {
            ink::TattooingClient* tattoo = TattooingClient();
            TattooingChairFurniture* chair = tattoo ? tattoo->TargetTattooingChair() : nullptr;
            if (chair && chair->CanSit(*tattoo)) {
                chair->SitClient(*tattoo);
            } else {
                // Someone else sits there, or the chair went: the customer shops instead.
                if (chair && chair->IncomingClient() == tattoo) chair->ClearIncomingClient();
                if (ink::ClientModel* model = ClientModel()) model->PlayIdle();
                GoTakeProductsOrGoCheckoutDelayed(1);
            }
            break;
        }
    }
}

void StoreClient::HandleShelfReached() {
    if (ink::ClientModel* model = ClientModel()) model->PlayIdle();
    ShelvesList* part = nextCupboard.get();
    if (!IsUsable(part)) {
        // BuyProduct checks the shelf again and finds it unusable too, so this path ends in
        // CheckShowToExpensive without a purchase.
        BuyProduct();
        return;
    }
    const Quat facing = part->ClientPosition->Rotation();
    const float angle = AngleBetween(transform().Forward(), facing * worldForward);
    MakeRoomAtShelf(facing * worldRight);
    // Dividing the angle by rotateSpeed keeps the turning speed constant: twice the angle takes
    // twice as long. The purchase waits for the end of the turn, while a step aside runs alongside
    // it.
    TweenRotate(transform(), facing, angle / rotateSpeed).OnComplete(this, &StoreClient::BuyProduct);
}

void StoreClient::MakeRoomAtShelf(Vec3 along) {
    // Everyone sent to one shelf walks to its one standing point; one who finds another there steps aside along the
    // shelf, to the side with more room and a clear floor, while it turns to the goods. The arrival counted already.
    const Vec3 at = transform().Position();
    if (RoomAround(*this, at) >= personalSpace) return;
    std::optional<Vec3> best;
    float bestRoom = 0;
    for (const float way : {1.0f, -1.0f}) {
        const Vec3 aside = at + along * (way * sideStep);
        const NavPath path = Navigation::CalculatePath(at, aside);
        // A complete path with two corners is a straight line with nothing to walk round. The last
        // corner must also lie within 5 cm of the wanted spot, which rules out a path that ends
        // somewhere else on the walkable floor.
        if (!path.IsComplete() || path.corners.size() != 2 || Distance(path.corners.back(), aside) > 0.05f) continue;
        const float room = RoomAround(*this, aside);
        // With another shopper 0.1 m to the right, the right side leaves 0.4 m and the left 0.6 m,
        // so the left wins. On a tie the first side tried, the positive direction, is kept.
        if (room > bestRoom) {
            best = path.corners.back();
            bestRoom = room;
        }
    }
    // If neither side qualifies, the customer stays where it is and shares the spot.
    if (best) TweenMove(transform(), *best, sideStepTime);
}

void StoreClient::BuyProduct() {
    ShelvesList* part = nextCupboard.get();
    // The turn took time, and the shelf may have been packed or picked up during it.
    if (!IsUsable(part)) part = nullptr;
    ShopProduct* item = part && part->HasProductsToBuy() ? part->GetRandomProductToBuy() : nullptr;
    if (item) {
        if (ink::ClientModel* model = ClientModel()) model->PlayBuy();
        // boughtProducts and pdatas grow together here, so the entries added for one item stand in
        // the same order in both.
        boughtProducts.emplace_back(item);
        pdatas.push_back(item->GetProductData());
        item->SetCurrentPrice();
        StartRoutine(TakeProduct(item));
    } else {
        CheckShowToExpensive(part);
    }
    // Cleared after a purchase and after a miss alike. currentDestination stays Shelf, which is
    // what leads PerformNextAction into its shelf branch afterwards.
    nextCupboard = nullptr;
}

// The reference is taken by value so that the coroutine keeps its own copy across the waits. The
// item may be destroyed during a wait, hence the fresh check after each one.
Routine StoreClient::TakeProduct(Ref<ShopProduct> product) {
    product->SetCanBeScanned(false);
    product->SetSpot(nullptr);
    // The item is the customer's from now on: a cupboard packed meanwhile must not take it along.
    product->transform().SetParent(&transform());
    co_await Seconds(1);
    if (product && HandProductPos) {
        product->transform().SetParent(HandProductPos.get());
        TweenLocalMove(product->transform(), Vec3{0}, toHandTime);
    }
    // The move to the hand takes 0.1 s of this second, so the item rests in the hand for about 0.9
    // s.
    co_await Seconds(1);
    if (product && BoughtProductParent) {
        product->transform().SetParent(BoughtProductParent.get());
        product->MoveTo(*BoughtProductParent, toBagTime, true);
    }
    // The next step follows the drop into the bag: a visit with a purchase takes the turn and 2.2 s.
    ScheduleNextAction(0.2f);
}

// Ends a visit that bought nothing. The text appears when the shelf still holds goods, since
// BuyProduct then found none that this customer would take; a bare or lost shelf passes in
// silence.
void StoreClient::CheckShowToExpensive(ShelvesList* cup) {
    if (cup && cup->HasProducts()) {
        if (const ProductData* product = cup->GetFirstProductData()) {
            ShowToExpensiveInfo(product->ProductProducerName() + " " +
                                LocalizationManager::GetLocalizedString(product->GetName()));
        }
    }
    // A customer with something to pay for goes through PerformNextAction and may still visit
    // further shelves. One with nothing leaves after 3 seconds, even if it had visits left.
    if (HasSomethingToPayFor()) {
        ScheduleNextAction(3);
    } else {
        nextAction = After(3, [this] {
            if (ClientManager* manager = ClientManager::Instance) manager->LeaveShop(*this);
        });
    }
}

bool StoreClient::HasDoneTattoo() const {
    const ink::TattooingClient* tattoo = TattooingClient();
    return tattoo && tattoo->HasDoneTattoo();
}

bool StoreClient::HasSomethingToPayFor() const {
    // A hotel guest comes to rent its room.
    return !boughtProducts.empty() || HasDoneTattoo() || (hotelClient && hotelClient->RentRequestData());
}

// currentDestination is read when the delay ends, not when it is set, so a destination changed in
// between decides the step taken.
void StoreClient::ScheduleNextAction(float seconds) {
    nextAction = After(seconds, [this] { PerformNextAction(); });
}

void StoreClient::PerformNextAction() {
    switch (currentDestination) {
        case ClientDestionation::Exit: {
            ClientManager* manager = ClientManager::Instance;
            ink::ClientSpawner* spawner = manager ? manager->ClientSpawner() : nullptr;
            // An exit is drawn afresh, so the customer may head for a different one than before.
            // Without a manager, spawner or exit nothing happens.
            if (Transform* exit = spawner ? spawner->GetLeaveTransform() : nullptr) LeaveShop(*exit);
            break;
        }
        case ClientDestionation::Checkout:
            TryGoToCheckout();
            break;
        case ClientDestionation::Shelf: {
            // A visit counts whether or not it brought a purchase. With 3 wanted, the counter
            // falls to 2 and then 1, which both allow another walk, and to 0 after the third
            // visit.
            --productsToBuy;
            ClientManager* manager = ClientManager::Instance;
            // GoToNextShelf stands last in the condition because it starts the walk itself; it
            // must not run once the counters say the round is over.
            if (productsToBuy > 0 && doneWents < maxWents && manager && manager->GoToNextShelf(*this)) break;
            // Whoever has goods, or a finished tattoo, pays for them on the way out.
            if (HasSomethingToPayFor()) {
                TryGoToCheckout();
            } else if (manager) {
                manager->LeaveShop(*this);
            }
            break;
        }
        default:
            break;
    }
}

void StoreClient::GoTakeProductsOrGoCheckout() {
    const ShelvesOnOffer offer = ShelvesToShopFrom();
    if (!offer.parts.empty()) {
        const int count = static_cast<int>(offer.parts.size());
        // The upper bound of Range is exclusive. At store level 0 the maximum is 4: with 2 types
        // on offer the draw is from 1 to 3, and with 8 types from 1 to 4.
        const int wanted = Random::Range(1, std::min(offer.affordableTypes + 1, GetMaxWantedProductsCount()) + 1);
        const int start = Random::Range(0, count);
        // Goes round the shelf groups once from a random start and stops at the first that accepts
        // the walk. With 3 groups and a start of 2 the order is 2, 0, 1.
        for (int i = 0; i < count; ++i) {
            if (GoToFirstCupboard(*offer.parts[static_cast<size_t>((start + i) % count)], wanted)) return;
        }
    }
    // Reached when no shelf group has goods or when each of them refused the walk.
    TryGoToCheckoutOrLeaveShop(0);
}

void StoreClient::GoTakeProductsOrGoCheckoutDelayed(float seconds) {
    nextAction = After(seconds, [this] { GoTakeProductsOrGoCheckout(); });
}

bool StoreClient::StartMoveToTargetTattooingChair() {
    ink::TattooingClient* tattoo = TattooingClient();
    TattooingChairFurniture* chair = tattoo ? tattoo->TargetTattooingChair() : nullptr;
    ink::WalkingClient* walker = WalkingClient();
    if (!chair || !walker) return false;
    std::vector<Transform*> points;
    for (const Ref<Transform>& point : chair->GetMovePoints()) {
        if (point) points.push_back(point.get());
    }
    // The approach nearest the door first: customers come in through it.
    const Store* store = TheStore();
    if (const Transform* door = store ? store->GetDoorPoint() : nullptr) {
        const Vec3 from = door->Position();
        // The sort is stable, so points equally far from the door keep the chair's own order;
        // without a door that order is used as it is.
        std::ranges::stable_sort(points, {}, [from](const Transform* p) { return Distance(p->Position(), from); });
    }
    for (Transform* point : points) {
        Vec3 used{0};
        const bool accepted = walker->TryMoveToOrClosest(point->Position(), used, [this] {
            if (ink::ClientModel* model = ClientModel()) model->PlayIdle();
            OnDestinationReached();
        });
        // A refused point leaves the destination and the chair untouched, and the next nearest is
        // tried.
        if (!accepted) continue;
        currentDestination = ClientDestionation::TattooingChair;
        if (ink::ClientModel* model = ClientModel()) model->PlayWalk();
        // The chair is given the point that the walker reported back, not the approach point that
        // was asked for. It is told of the incoming customer after the walk is accepted, so a
        // failed attempt leaves no claim on it.
        chair->SetLastMovePoint(used);
        chair->AddIncomingClient(*tattoo);
        return true;
    }
    return false;
}

void StoreClient::SpawnEmoticonEffectEffect(TattooQuality tattooQuality) {
    const Environment* environment = Environment::Instance;
    if (!environment) return;
    const Template* effect = nullptr;
    switch (tattooQuality) {
        case TattooQuality::Awesome:
            effect = environment->GetEmoticonHappyClientEffect();
            break;
        case TattooQuality::Good:
            effect = environment->GetEmoticonNeutralClientEffect();
            break;
        case TattooQuality::Bad:
            effect = environment->GetEmoticonSadClientEffect();
            break;
    }
    // Null when the environment has no template for this quality.
    if (!effect) return;
    SceneObject& spawned = Instantiate(*effect, &transform());
    spawned.transform().SetLocalPosition(Vec3{0});
    spawned.transform().SetLocalEulerAngles(Vec3{0});
}

// Floating texts

void StoreClient::CreateInfo(const std::string& text, float hideDelay) {
    Environment* environment = Environment::Instance;
    if (!environment || !InfoPos) return;
    Info3dObject& info = environment->CreateInfo(InfoPos->Position());
    // Hanging the text under InfoPos makes it move with the customer and lets HideAllInfosInstant
    // find it.
    info.transform().SetParent(InfoPos.get());
    info.SetLabel(text);
    if (Camera* camera = Utils::GetMainCamera()) info.SetTracking(&camera->transform());
    TweenScale(info.transform(), Vec3{0}, infoShrinkTime).SetDelay(hideDelay);
    // Removal waits for the shrinking to end: with a hideDelay of 4 the text stands for 4 s,
    // shrinks for 0.3 s and goes at 4.3 s.
    Destroy(info.object(), hideDelay + infoShrinkTime);
}

void StoreClient::ShowToExpensiveInfo(const std::string& product) {
    CreateInfo("<color=red>" + product + " is too expensive </color> here", 4);
}

void StoreClient::ShowFailureInfo(const std::string& lab, float hideDelay) {
    CreateInfo("<color=red>" + lab + "</color>", hideDelay);
}

// The order of the arguments picks the overload: the number first shows the text as given, the
// text first wraps it in blue.
void StoreClient::ShowInfo(float duration, const std::string& text) {
    CreateInfo(text, duration);
}

void StoreClient::ShowInfo(const std::string& lab, float hideDelay) {
    CreateInfo("<color=blue>" + lab + "</color>", hideDelay);
}

void StoreClient::ShowThanksForJobHelpInfo(float duration) {
    ShowInfo(LocalizationManager::GetLocalizedString("UI_JOB_CLIENT_ACCEPT_JOB_INFO"), duration);
}

void StoreClient::ShowOnRejectJobInfo() {
    ShowFailureInfo(LocalizationManager::GetLocalizedString("UI_JOB_CLIENT_REJECT_JOB_INFO"), 4);
}

void StoreClient::HideAllInfosInstant() {
    if (!InfoPos) return;
    for (Info3dObject* info : InfoPos->object().GetComponentsInChildren<Info3dObject>()) {
        // The shrink that CreateInfo set up with a delay has to go first, or it would still be
        // waiting beside the new one. The objects are not destroyed here; the timed Destroy from
        // CreateInfo removes them.
        KillTweens(info->transform());
        TweenScale(info->transform(), Vec3{0}, infoShrinkTime);
    }
}

// Accessors

ink::ClientModel* StoreClient::ClientModel() {
    // Looked up on first use and then kept. While nothing is found the search repeats on each
    // call, so a body added later is still picked up, and one on an inactive child counts too.
    if (!clientModel) clientModel = GetComponentInChildren<ink::ClientModel>(Inactive::Include);
    return clientModel;
}

ink::WalkingClient* StoreClient::WalkingClient() {
    if (!walkingClient) walkingClient = GetComponent<ink::WalkingClient>();
    return walkingClient;
}

ink::TattooingClient* StoreClient::TattooingClient() {
    if (!tattooingClient) tattooingClient = GetComponent<ink::TattooingClient>();
    return tattooingClient.get();
}

const ink::TattooingClient* StoreClient::TattooingClient() const {
    // Fills the same cache as the version above, so a const query such as HasDoneTattoo may be the
    // first to look the component up.
    if (!tattooingClient) tattooingClient = GetComponent<ink::TattooingClient>();
    return tattooingClient.get();
}

ink::Collider* StoreClient::Collider() {
    if (!collider) collider = GetComponentInChildren<ink::Collider>(Inactive::Include);
    return collider;
}

NavAgent* StoreClient::NavMeshAgent() {
    if (!navMeshAgent) navMeshAgent = GetComponentInChildren<NavAgent>(Inactive::Include);
    return navMeshAgent;
}

}  // namespace ink
