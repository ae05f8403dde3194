/*
 * Takes a session from the first frame to play, and then answers the shop's events: sales, jobs,
 * rewards, tattoos, nightfall and the loss of focus. Start-up has two strands, the save and the
 * consent, and OnInitializationDone is where they meet. Money, experience and levels live in
 * DataSaver; the methods here change them there first, then refresh the screens through
 * mainUIManager and raise the events. Other managers are reached through their static Instance,
 * mostly with a null test that skips the step. Work that must wait runs as a routine or through
 * After. Screens that take over the view lock the input, and ShowInGame releases it.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Volume.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/DateTime.h"
#include "engine/text/Localization.h"
#include "game/checkout/Checkout.h"
#include "game/consent/GDPRMain.h"
#include "game/core/GameDataSO.h"
#include "game/core/GameTimeManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SoundEngine.h"
#include "game/customers/ClientManager.h"
#include "game/interaction/InteractionSystem.h"
#include "game/player/PlayerObject.h"
#include "game/quests/QuestMessageScreen.h"
#include "game/quests/QuestsManager.h"
#include "game/reporting/AdvertisingManager.h"
#include "game/reporting/AnalyticsManager.h"
#include "game/reporting/RateMyApp.h"
#include "game/reporting/RewardedType.h"
#include "game/save/DataSaver.h"
#include "game/services/StoreService.h"
#include "game/services/StoreServicesManager.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/LicenseData.h"
#include "game/shop/OrdersManager.h"
#include "game/shop/ProductManager.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/tattoo/TattooingClient.h"
#include "game/tattoo/TattooingManager.h"
#include "game/tattoo/TattoosManager.h"
#include "game/tattoo/screens/TattooingScreen.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/screens/ControlsTutorialScreen.h"
#include "game/tutorial/screens/TutorialMessageScreen.h"
#include "game/ui/IncomeBonusScreen.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/AutoCleanRoomScreen.h"
#include "game/ui/shop/NextDeliveryScreen.h"
#include "game/ui/shop/ShopScreen.h"
#include "game/workers/WorkerManager.h"
#include "orvex/ads/OrvexAdsManager.h"

namespace ink {

void GameManager::Describe(Fields& fields) {
    fields("_gameData", _gameData)("mainUIManager", mainUIManager)("checkoutsForLevel", checkoutsForLevel)(
        "volume", volume)("volumeProfileDefault", volumeProfileDefault)(
        "volumeProfileTattooing", volumeProfileTattooing)("VirtualCams", VirtualCams)("toolCam", toolCam)("playerCam",
                                                                                                          playerCam);
    fields.Operation("CofirmWelcomeMessage", this, &GameManager::CofirmWelcomeMessage);
    fields.Operation("ShowGDPRFromOptions", this, &GameManager::ShowGDPRFromOptions);
    fields.Operation("EndDay", this, &GameManager::EndDay);
    fields.Operation("ShowInGame", this, &GameManager::ShowInGame);
    fields.Operation("HackStoreLevel", this, &GameManager::HackStoreLevel);
    fields.Operation("ShowAlbum", this, &GameManager::ShowAlbum);
    fields.Operation("ShowTattoos", this, &GameManager::ShowTattoos);
    fields.Operation("ShowShop", this, &GameManager::ShowShop);
}

// Start-up

void GameManager::OnInstanceCreated() {
    // Frames already come at 60 a second of real time.
    GDPRMain::SetOnFilledConsentsAction([self = Ref(this)] {
        // The consent answer can come at any later moment, so the callback keeps a Ref and tests
        // it instead of holding a bare this that may no longer be valid.
        if (self) self->OnGDPRDone();
    });
}

// All subscriptions, those in InitGame included, are made before StartLoad. Were the load started
// first, an event it raised at once would find nobody listening and the world would not be built.
void GameManager::OnStart() {
    SetFov();
    InitGame();
    DataSaver& saver = *DataSaver::Instance;
    saver.e_OnCloudSaveInitialized.Subscribe(this, &GameManager::OnCloudSaveInitialized);
    saver.StartLoad();
}

// The ratio is width over height: 1920 by 1080 gives about 1.78. Screens wider than narrowAspect
// keep the authored field of view; the others, the limit itself included, get narrowFieldOfView on
// the listed cameras and the tool camera. A height of 0 counts as 1, which keeps the division
// defined.
void GameManager::SetFov() {
    const IVec2 screen = World::Current().ScreenSize();
    const float ratio = static_cast<float>(screen.x) / static_cast<float>(std::max(screen.y, 1));
    Log::Info("Screen aspect {} against {}", ratio, narrowAspect);
    if (ratio > narrowAspect) return;
    Log::Info("Narrow screen: field of view {}", narrowFieldOfView);
    for (const Ref<Camera>& rig : VirtualCams) {
        if (rig) rig->fieldOfView = narrowFieldOfView;
    }
    if (toolCam) toolCam->fieldOfView = narrowFieldOfView;
}

void GameManager::InitGame() {
    GameTimeManager::e_OnDayStateChanged.Subscribe(this, &GameManager::OnDayStateChanged);
    DataSaver::OnDataLoaded.Subscribe(this, &GameManager::OnDataLoaded);
    // The day and load events above are static and need no object. This one belongs to the
    // ClientManager instance, so it is heard only if that manager already exists when OnStart
    // runs.
    if (ClientManager* clients = ClientManager::Instance) {
        clients->OnClientFinished.Subscribe(this, &GameManager::OnClientLeft);
    }
}

// The event's flag is ignored: the load goes ahead with either value, after a short wait in real
// time.
void GameManager::OnCloudSaveInitialized(bool) {
    StartRoutine(LoadAfterCloudStep());
}

Routine GameManager::LoadAfterCloudStep() {
    co_await RealSeconds(0.1f);
    DataSaver::Instance->LoadData(false);
}

void GameManager::OnDataLoaded() {
    // A new game's save is ready twice over.
    if (dataLoaded) return;
    // Set before the routine starts, so a second raise of the event returns above instead of
    // building the world again.
    dataLoaded = true;
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayMusic(MusicType::DEFAULT);
    StartRoutine(ScheduledInitGame());
}

// The steps are awaited one after another: texts first, so that the screens filled during the
// build can show them, then the whole of InitData, then a frame. Only after that does UpdateUI
// lift the black fade, so the player does not watch the world being put together.
Routine GameManager::ScheduledInitGame() {
    Log::Info("Waiting for the texts at {:.2f} s", Time::Now());
    co_await Service<Localization>().WhenReady();
    Log::Info("Building the world from the save at {:.2f} s", Time::Now());
    co_await InitData();
    co_await NextFrame();
    UpdateUI();
}

// The waits between steps spread the work over many frames. A missing manager skips its own step
// and the rest still run, so a step may count on its predecessors having had their turn but not on
// their managers being there.
Routine GameManager::InitData() {
    // One step a frame, in this order: each may rely on the ones before it. The tattoo and furniture lists, the
    // products, the shop screen's lists, the customers, the store's size, the furniture, the boxes, the orders, the
    // workers, the quests and the tattooing; then the time away; then the store services with their list and the
    // walkable surface; last the two events.
    if (TattoosManager* tattoos = TattoosManager::Instance) tattoos->Init();
    if (FurnitureManager* furniture = FurnitureManager::Instance) furniture->Init();
    co_await NextFrame();
    // The catalogue links each product to its licence before anything asks whether it is unlocked.
    if (ProductManager::Instance) ProductManager::Instance->GetAllProducts();
    co_await NextFrame();
    // The catalogue's tiles, built from the lists just made.
    FillShopScreen();
    if (ClientManager* clients = ClientManager::Instance) clients->Init();
    co_await NextFrame();
    if (Environment* environment = Environment::Instance; environment && environment->GetStore()) {
        environment->GetStore()->UpdateSize(true, false);
    }
    co_await NextFrame();
    if (FurnitureManager* furniture = FurnitureManager::Instance) furniture->SpawnInitialFurniture();
    co_await NextFrame();
    if (Environment* environment = Environment::Instance) environment->LoadCardboxes();
    co_await NextFrame();
    if (OrdersManager* orders = OrdersManager::Instance) orders->InitOrders();
    co_await NextFrame();
    if (WorkerManager* workers = WorkerManager::Instance) workers->Init();
    co_await NextFrame();
    if (QuestsManager* quests = QuestsManager::Instance) quests->Init();
    if (TattooingManager* tattooing = TattooingManager::Instance) tattooing->Init();
    // Must follow InitOrders: the time away is handed to the orders, which have to be loaded
    // before they can be moved on by it.
    UpdateTimePassed();
    co_await NextFrame();
    if (StoreServicesManager* services = StoreServicesManager::Instance) {
        services->Init();
        co_await NextFrame();
        if (ShopScreen* shop = mainUIManager ? mainUIManager->ShopScreen.get() : nullptr) {
            std::vector<StoreService*> listed;
            // Every service is initialised above, but only those marked visible go on the shop
            // screen's list.
            for (StoreService* service : services->Services()) {
                if (service->VisibleInServicesList) listed.push_back(service);
            }
            shop->InitServices(listed);
        }
        co_await NextFrame();
    }
    if (Environment* environment = Environment::Instance; environment && environment->GetStore()) {
        // The walkable surface is brought up to date late, once the store has its size and the
        // furniture and boxes have been put into it.
        environment->GetStore()->UpdateNavmesh();
    }
    co_await NextFrame();
    // The two events lie a frame apart, so a listener to PostInitialized can rely on what the
    // listeners to Initialized did.
    Initialized.Raise();
    co_await NextFrame();
    PostInitialized.Raise();
    co_await NextFrame();
    // Opens the way for SaveOnExit. It comes after both events and one more frame, so losing the
    // focus during the build or in the midst of those handlers writes nothing over the save.
    DataLoaded = true;
    co_await NextFrame();
}

void GameManager::FillShopScreen() {
    ShopScreen* shop = mainUIManager ? mainUIManager->ShopScreen.get() : nullptr;
    if (!shop) return;
    if (ProductManager* products = ProductManager::Instance) {
        shop->InitStoreProducts(products->GetAllProducts());
        // The two ends of the range come from separate calls, so LicensedProducts() has to hand
        // out the same container each time. The braces build a new list from it for the screen.
        shop->InitLicesnes({products->LicensedProducts().begin(), products->LicensedProducts().end()});
    }
    if (TattoosManager* tattoos = TattoosManager::Instance) {
        shop->InitStoreTattoos(tattoos->GetAllTattoos());
        shop->InitTattoosLicesnes(tattoos->LicensedTattoos());
    }
    if (FurnitureManager* furniture = FurnitureManager::Instance) {
        shop->InitFurnitureProducts(furniture->GetAllFurnitureData());
        shop->InitDecorationsProducts(furniture->GetAllDecorationData());
    }
    if (Environment::Instance && Environment::Instance->GetStore()) {
        shop->InitSections(Environment::Instance->GetStore()->GetAllSections());
    }
}

// Fills in the figures while nothing has been earned yet in this session. HandleStoreLevelIncrease
// is called for its display of level and progress, but it also raises the level if the saved
// experience already reaches the next threshold.
void GameManager::UpdateUI() {
    if (mainUIManager) mainUIManager->HideBlackFade();
    UpdateDollars();
    UpdatePremium();
    HandleStoreLevelIncrease();
    OnInitializationDone();
}

// Called from UpdateUI and from OnGDPRDone, as either may come last. The first call that finds the
// consent given and the save loaded goes on and clears ShouldStart; later calls return, so the
// start happens once.
void GameManager::OnInitializationDone() {
    if (!GDPRCompleted || !DataSaver::Instance || !DataSaver::Instance->IsDataLoaded() || !ShouldStart) return;
    ShouldStart = false;
    // A count of 0 means a new player, who gets the welcome screen and starts from
    // CofirmWelcomeMessage. The count is raised in HandleGameStarted and not here, so closing the
    // game on the welcome screen leaves it to be shown again next time.
    if (DataSaver::Instance->GetGameRuns() != 0) {
        AnalyticsManager::ReportCV(1, false);
        HandleGameStarted(true);
    } else {
        AnalyticsManager::ReportCV(0, false);
        AnalyticsManager::ReportCV(1, false);
        if (mainUIManager) mainUIManager->ShowWelcome();
    }
}

// The common end of both ways into play. It counts the run, frees the input and sets the hint
// line. The tutorial is asked for only for returning players, since a new player reaches it
// through the controls lesson.
void GameManager::HandleGameStarted(bool showTutorial) {
    DataSaver::Instance->IncreaseGameRuns();
    ShowInGame();
    if (showTutorial) StartRoutine(ShowTutorialLater());
    CheckShowMoreProductsInfo(true);
}

Routine GameManager::ShowTutorialLater() {
    co_await Seconds(tutorialStartDelay);
    ShowTutorial();
}

void GameManager::CofirmWelcomeMessage() {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(UIClipType::CLICK);
    AnalyticsManager::ReportDayStart(CurrentDayNumber());
    HandleGameStarted(false);
    // The lesson on looking and walking starts the tutorial when it ends.
    if (mainUIManager && mainUIManager->ControlsTutorialScreen) mainUIManager->ControlsTutorialScreen->Show();
}

// Consent

void GameManager::OnGDPRDone() {
    Log::Info("GDPR DONE! {:.2f}", Time::Now());
    // The services come first because OnInitializationDone reports to the analytics at once, and
    // by then they must have been set up with the player's answer.
    InitServices();
    GDPRCompleted = true;
    if (DataSaver::Instance && DataSaver::Instance->IsDataLoaded()) OnInitializationDone();
}

void GameManager::InitServices() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance) analytics->Initialize(GDPRMain::IsAnalyticsConsent());
    if (AdvertisingManager* ads = AdvertisingManager::Instance) {
        // The handlers are in place before InitAds, so no result of an early video can be missed.
        ads->OnRewardedShown.Subscribe(this, &GameManager::OnRewardedSuccess);
        ads->OnRewardedFailure.Subscribe(this, &GameManager::OnRewardedFailed);
        ads->InitAds(GDPRMain::IsAdvertisementConsent());
    }
}

// Puts another action in place of the start-up one. A changed answer is then passed on through
// OnAnalyticsAdsConsentChanged, and InitServices does not run again, which would subscribe the
// reward handlers twice and pay each reward double.
void GameManager::ShowGDPRFromOptions() {
    GDPRMain::SetOnFilledConsentsAction([self = Ref(this)] {
        if (self) self->OnGDPRChanged();
    });
    GDPRMain::EnableGdprPanel();
}

void GameManager::OnGDPRChanged() {
    OnAnalyticsAdsConsentChanged.Raise(GDPRMain::IsAnalyticsConsent(), GDPRMain::IsAdvertisementConsent());
}

// Focus

void GameManager::OnFocusChanged(bool focused) {
    if (!focused) {
        // Focus lost before saveOnExitAfter on the game's clock is ignored. Coming back always
        // leads to UpdateTimePassed, whether or not the loss was saved.
        if (Time::Now() > saveOnExitAfter) SaveOnExit();
    } else {
        UpdateTimePassed();
    }
}

void GameManager::SaveOnExit() {
    // Until the world has been built from the save, what is in the scene is not yet the player's.
    if (BlockSavingOnLostFocus || !DataLoaded) return;
    Log::Info("Saving on losing the focus at {:.2f} s", Time::Now());
    DataSaver& saver = *DataSaver::Instance;
    // The exit time, the clock and the orders put their state into the save first; the write at
    // the end then carries all of it. Anything new to be kept on exit belongs before that last
    // call.
    saver.SaveExitTime();
    if (GameTimeManager* clock = GameTimeManager::Instance) clock->SaveData(false);
    if (OrdersManager* orders = OrdersManager::Instance) orders->SaveData(false);
    saver.SaveData();
}

// Moves the orders on by the real time since the last recorded close. After an hour away they get
// 3600 seconds, and the new exit time makes the next call count from now, so the same hour is not
// given twice. A span under leastTimeAway changes nothing and leaves the recorded time as it was,
// so short absences add up. A device clock set back gives a negative span, which falls below any
// positive limit.
void GameManager::UpdateTimePassed() {
    DataSaver* saver = DataSaver::Instance;
    if (!saver || !saver->IsDataLoaded()) return;
    const double away = DateTime::Now().SecondsSince(saver->GetLastCloseTime());
    if (away < leastTimeAway) return;
    Log::Info("Away for {:.0f} s", away);
    if (OrdersManager* orders = OrdersManager::Instance) orders->UpdateOrders(static_cast<float>(away));
    saver->SaveExitTime();
}

// Delayed actions

void GameManager::DelayedAction(float delay, std::function<void()> action) {
    After(delay, [action = std::move(action)] {
        if (action) action();
    });
}

namespace {

/// How long the view takes to come up from the seat after a tattoo, in game time.
constexpr float levelViewAfterTattooSeconds = 0.6f;

// The action is taken by value because the routine outlives the call that made it; a reference
// would dangle after the first wait. A count of 0 or less skips the waits, and an empty action is
// allowed.
Routine AfterFrames(int frameCount, std::function<void()> action) {
    for (int i = 0; i < frameCount; ++i) co_await NextFrame();
    if (action) action();
}

}  // namespace

void GameManager::DelayedFrameAction(int frameCount, std::function<void()> action) {
    StartRoutine(AfterFrames(frameCount, std::move(action)));
}

// Currencies

void GameManager::IncreaseDollars(float amount, bool showChange, float extraMultiplier) {
    Log::Info("IncreaseDollars: {}", amount);
    // The extra is a fraction on top of 1: 50 dollars with 0.2 become 60. The lower limit of 1
    // means a negative extra cannot shrink the pay. From here on amount includes the bonus, so the
    // save, the screen and OnMoneyChanged all get the same figure.
    if (extraMultiplier != 0) {
        amount *= std::clamp(1 + extraMultiplier, 1.0f, std::numeric_limits<float>::max());
    }
    DataSaver::Instance->IncreaseDollars(amount);
    UpdateDollars();
    if (showChange && mainUIManager) mainUIManager->ShowDollarsChange(amount);
    OnMoneyChanged.Raise(amount);
}

// The balance is not tested here, so a caller that must not overspend asks HasEnoughDollars first,
// for which the exact price is enough. Unlike IncreaseDollars, this raises no OnMoneyChanged and
// always shows the change.
void GameManager::DecreaseDollars(float val) {
    DataSaver::Instance->DecreaseDollars(val);
    UpdateDollars();
    if (mainUIManager) mainUIManager->ShowDollarsChange(-val);
}

bool GameManager::HasEnoughDollars(int dollars) const {
    return DataSaver::Instance->GetDollars() >= static_cast<float>(dollars);
}

void GameManager::IncreasePremium(int num) {
    DataSaver::Instance->IncreasePremium(num);
    UpdatePremium();
}

void GameManager::DecreasePremium(int num) {
    DataSaver::Instance->DecreasePremium(num);
    UpdatePremium();
}

bool GameManager::HasEnoughPremium(int prem) const {
    return DataSaver::Instance->GetPremium() >= prem;
}

void GameManager::UpdateDollars() {
    if (mainUIManager) mainUIManager->UpdateDollars(DataSaver::Instance->GetDollars());
}

void GameManager::UpdatePremium() {
    if (mainUIManager) mainUIManager->UpdatePremium(DataSaver::Instance->GetPremium());
}

// Progress

int GameManager::GetCheckoutsForLevel(int level) const {
    // Gives the total experience at which the given level, counted from 0, is completed. An empty
    // table answers with the largest int, which in practice keeps the store from rising. A
    // negative level reads the first entry.
    const int count = static_cast<int>(checkoutsForLevel.size());
    if (count == 0) return std::numeric_limits<int>::max();
    if (level < count) return checkoutsForLevel[std::max(level, 0)];
    // Past the table the last step repeats. With 10, 25, 45 the step is 20, so level 3 needs 45 +
    // 1 * 20 = 65 and level 4 needs 85. A table of one entry uses that entry as its step: 10, then
    // 20, then 30.
    const int last = checkoutsForLevel[count - 1];
    const int step = count >= 2 ? last - checkoutsForLevel[count - 2] : last;
    // Multiplied in 64 bits and capped at the largest int, since a high level times the step can
    // exceed what an int holds.
    const long long threshold = last + static_cast<long long>(level - count + 1) * step;
    return static_cast<int>(std::min<long long>(threshold, std::numeric_limits<int>::max()));
}

void GameManager::AddExp(bool save) {
    DataSaver::Instance->IncreaseExperience(save);
    HandleStoreLevelIncrease();
}

// Levels are stored from 0 and shown from 1. With thresholds 10, 25, 45, level 1 and experience
// 16, the bar shows level 2 at (16 - 10) / (25 - 10) = 0.4. A call raises the level by one at
// most, so a gain that spans several thresholds needs further calls.
void GameManager::HandleStoreLevelIncrease() {
    DataSaver& saver = *DataSaver::Instance;
    const int level = saver.GetStoreLevel();
    const int experience = saver.GetExperience();
    const int next = GetCheckoutsForLevel(level);
    const int lower = level >= 1 ? GetCheckoutsForLevel(level - 1) : 0;
    // In wide numbers, so that no value a damaged save may hold overflows.
    const auto span = static_cast<double>(next) - lower;
    // Equal or falling thresholds give a span of 0 or less; the bar then reads full instead of
    // dividing by zero.
    const auto progress = static_cast<float>(span > 0 ? (static_cast<double>(experience) - lower) / span : 1);
    // One below the largest int, because the shown number is the stored level plus 1. A rise
    // starts from top - 1 at most, so even reached + 1 below still fits.
    constexpr int top = std::numeric_limits<int>::max() - 1;
    if (experience < next || level >= top) {
        ShowStoreLevel(std::min(level, top) + 1, progress);
        return;
    }
    saver.IncreaseStoreLevel();
    const int reached = level + 1;
    // The finished level stays on show with its full bar for a while, and then the next one
    // appears empty. At level 1 with experience 25 the screen reads 2, full, and after the delay 3
    // at 0.
    After(nextDayDelay, [this, reached] { ShowStoreLevel(reached + 1, 0); });
    ShowStoreLevel(reached, progress);
    StoreLevelChanged.Raise();
}

void GameManager::ShowStoreLevel(int level, float progress) {
    if (mainUIManager) mainUIManager->UpdateStoreLevel(level, progress);
}

// Raises the level without touching the experience, so the next HandleStoreLevelIncrease measures
// the old experience against the new level's thresholds. Listeners hear of it just as of an earned
// level.
void GameManager::HackStoreLevel() {
    DataSaver::Instance->IncreaseStoreLevel();
    ShowStoreLevel(DataSaver::Instance->GetStoreLevel(), 1);
    StoreLevelChanged.Raise();
}

void GameManager::OnPlayerExp() {
    DataSaver::Instance->IncreaseCheckouts();
    HandleStoreLevelIncrease();
}

void GameManager::OnCheckoutCompleted(float rawIncome, float income, int productsCount,
                                      const std::vector<ActionData*>& actions) {
    // The money, the count of checkouts, the experience and whatever the handlers below store reach the disk in one
    // write: each of them alone writes the whole save, which made a sale cost three writes in one frame.
    DataSaver& saver = *DataSaver::Instance;
    // Holds the writes back until it goes out of scope at the end of the method. It must stay a
    // named object ahead of the first change: a temporary would be destroyed at the semicolon,
    // before there was anything to hold.
    const DataSaver::HeldWrites together{saver};
    const float bonus = PlayerManager::Instance ? PlayerManager::Instance->GetIncomeBonusPercentage() / 100 : 0;
    IncreaseDollars(income, true, bonus);
    // Listeners here get the raw income, while OnMoneyChanged, raised inside IncreaseDollars,
    // carries the amount with the player's bonus.
    OnMoneyEarn.Raise(rawIncome);
    if (productsCount > 0) OnProductsSell.Raise(productsCount);
    saver.IncreaseCheckouts();
    saver.IncreaseExperience(true);
    HideMessage();
    // A cashier's sale leaves alone whatever the player's bar shows elsewhere in the shop.
    const Store* store = Environment::Instance ? Environment::Instance->GetStore() : nullptr;
    const bool cashierServes = store && !store->GetCheckouts().empty() && store->GetCheckouts().front() &&
                               store->GetCheckouts().front()->IsOccupiedByWorker();
    if (mainUIManager && !cashierServes) mainUIManager->ShowAvailableActions(&actions);
    // Follows the rise in experience so that the level is judged with this sale counted in.
    HandleStoreLevelIncrease();
    // A sale the cashier makes while the player paints leaves the painting alone.
    if (!TattooingManager::PlayerPaints()) ShowInterstitial();
    CheckShowMoreProductsInfo(false);
    OnCheckoutDone.Raise();
}

// Differs from a sale in that no checkout is counted, no products are reported, the action bar is
// simply emptied and the interstitial is asked for without the number of checkouts.
void GameManager::OnJobCompleted(float income) {
    // The pay and the experience in one write, as a sale's.
    const DataSaver::HeldWrites together{*DataSaver::Instance};
    const float bonus = PlayerManager::Instance ? PlayerManager::Instance->GetIncomeBonusPercentage() / 100 : 0;
    IncreaseDollars(income, true, bonus);
    OnMoneyEarn.Raise(income);
    DataSaver::Instance->IncreaseExperience(true);
    HideMessage();
    if (mainUIManager) mainUIManager->ShowAvailableActions(nullptr);
    HandleStoreLevelIncrease();
    ShowInterstitialWithoutChecks();
    OnCheckoutDone.Raise();
}

// The day

void GameManager::CheckShowMoreProductsInfo(bool openShopInfo) {
    if (openShopInfo && InteractionSystem::Instance) InteractionSystem::Instance->ResetForNewMessage();
    const GameTimeManager* clock = GameTimeManager::Instance;
    const DataSaver& saver = *DataSaver::Instance;
    std::string key;
    // The first condition that holds picks the line: night, then a closed shop, then goods still
    // on sale, then everything sold. A shop closed at night therefore speaks of the night.
    // Changing the order changes which hint wins.
    if (clock && clock->CurrentDayState() == DayStateType::Night) {
        key = "HINT_NO_NEW_CUSTOMERS";
    } else if (!saver.GetShopOpen()) {
        // A new player learns about the sign later; until then the line shows nothing, not the night's word.
        if (saver.GetTutorialStep() < 10) {
            HideMessage();
            return;
        }
        key = "HINT_STORE_CLOSED";
    } else if (Environment::Instance && Environment::Instance->AreMoreProductsToCheckout()) {
        // Goods are still on sale: say so when the shop opens or the day begins, and leave the line alone after a sale.
        if (!openShopInfo) return;
        key = "HINT_STORE_OPEN";
    } else {
        Log::Info("Showing no more products info");
        key = "HINT_ALL_PRODUCTS_SOLD";
    }
    ShowInfoMessage(GetLocalizedHint(key));
}

int GameManager::CurrentDayNumber() const {
    if (const GameTimeManager* clock = GameTimeManager::Instance) return clock->CurrentDayNumber();
    return DataSaver::Instance ? DataSaver::Instance->GetDayNumber() : 0;
}

void GameManager::OnDayStateChanged(DayStateType state) {
    Log::Info("Handlign new day state: {}", state == DayStateType::Day ? "Day" : "Night");
    if (state == DayStateType::Day) {
        Log::Info("Starting new day!");
        // While ShouldStart is set the player has not entered the game, so a day event raised
        // during loading is neither reported nor followed by the rating prompt.
        if (!ShouldStart) {
            AnalyticsManager::ReportDayStart(CurrentDayNumber());
            if (RateMyApp* rating = RateMyApp::Instance) rating->ShowRateApp();
        }
    }
    if (state == DayStateType::Night) ShowEndDayButtonIfShopEmpty();
    CheckShowMoreProductsInfo(true);
}

// Night may fall with customers still in the shop, and the button is then held back. Each customer
// who finishes afterwards puts the same question again; without this the day could not be ended
// from such a night.
void GameManager::OnClientLeft(StoreClient& /*customer*/) {
    const GameTimeManager* clock = GameTimeManager::Instance;
    if (clock && clock->CurrentDayState() == DayStateType::Night) ShowEndDayButtonIfShopEmpty();
}

void GameManager::ShowEndDayButtonIfShopEmpty() {
    // The day ends only when the last customer has been sent out.
    if (const ClientManager* clients = ClientManager::Instance; clients && clients->HasShopingClients()) return;
    if (mainUIManager) mainUIManager->ShowEndDayButton(true);
}

// The input is locked and the button hidden at once, so the day cannot be ended twice during the
// delay. When it has passed, ShowInGame gives the input back and the clock moves to the next day.
void GameManager::EndDay() {
    if (InteractionSystem::Instance) InteractionSystem::Instance->LockInput(true);
    if (mainUIManager) {
        mainUIManager->ShowEndDayButton(false);
        mainUIManager->ShowDayEnd();
    }
    After(nextDayDelay, [this] {
        ShowInGame();
        if (GameTimeManager* clock = GameTimeManager::Instance) clock->HandleNextDay();
    });
}

// Advertising

void GameManager::ShowInterstitial() {
    // A sale is counted before this is called, so the number passed on already includes it.
    if (AdvertisingManager* ads = AdvertisingManager::Instance)
        ads->TryShowInterstitial(DataSaver::Instance->GetCheckouts());
}

void GameManager::ShowInterstitialWithoutChecks() {
    if (AdvertisingManager* ads = AdvertisingManager::Instance) ads->TryShowInterstitial();
}

void GameManager::ShowRewarded(RewardedType type, bool /*doubleReward*/) {
    // Only the delivery panel asks here, and its kind pays no amount.
    if (AdvertisingManager* ads = AdvertisingManager::Instance) ads->ShowReawardedVideo(type, 0);
}

void GameManager::OnRewardedSuccess(RewardedType type, int val) {
    // Done for every kind of reward, so the wait for the next interstitial starts afresh from this
    // video.
    orvex::Ads::OrvexAdsManager::ResetInterstitialTimer(AdvertisingManager::interstitialPlacement);
    switch (type) {
        case RewardedType::SPEED_UP_DEILIVERY:
            if (OrdersManager* orders = OrdersManager::Instance) orders->SpeedUpCurrentOrder();
            break;
        case RewardedType::ADDITIONAL_DOLLARS_10:
            // The multiplier of 0 pays exactly the promised sum; the player's income bonus applies
            // to sales and jobs, not to rewards.
            IncreaseDollars(static_cast<float>(val), true, 0);
            ShowRewardNote("<sprite index=0> " + std::to_string(val));
            break;
        case RewardedType::ADDITIONAL_PREMIUM_10:
            IncreasePremium(val);
            ShowRewardNote("<sprite index=1> " + std::to_string(val));
            break;
        case RewardedType::AUTO_CLEAN_ROOM:
            if (mainUIManager && mainUIManager->AutoCleanRoomScreen)
                mainUIManager->AutoCleanRoomScreen->OnAdCompleted();
            break;
    }
}

void GameManager::ShowRewardNote(const std::string& amount) {
    // The bank pays while the shop computer covers the counters, so a note above it says what came in.
    if (mainUIManager)
        mainUIManager->EnqueueMessage(Service<Localization>().Format("UI_REWARD_RECEIVED", {amount}),
                                      rewardNoteSeconds);
}

void GameManager::OnRewardedFailed(RewardedType /*type*/) {}

// Tattooing

void GameManager::StartTattooing(TattooingClient& sittingClient) {
    StartRoutine(StartTattooingRoutine(Ref(&sittingClient)));
}

Routine GameManager::StartTattooingRoutine(Ref<TattooingClient> client) {
    Ref<TattooingManager> manager = TattooingManager::Instance;
    // Tested before anything is locked or hidden, so a start that is refused leaves the player in
    // control.
    if (!manager || !client || !client->WantedTattooData()) {
        Log::Error("A tattoo needs the tattooing manager and a customer with a wish");
        co_return;
    }
    if (PlayerManager* player = PlayerManager::Instance) player->SetLockControls(true);
    if (InteractionSystem::Instance) InteractionSystem::Instance->SetEnabled(false);
    SetVolumeProfileTattooing(true);
    // Kept for EndTattooing, which is not told whose tattoo it was.
    tattooingClient = client;
    TattooData* tattoo = client->WantedTattooData();
    HidePanelsForTattooing();
    manager->SetCameraActive(true);
    co_await manager->StartTattooing(tattoo, client);
    // The wait can outlast the manager or the tattoo, so both are checked again before the screen
    // opens on them.
    if (!manager || !manager->HasCurrentTattoo()) co_return;
    manager->SetPaintPause(false);
    if (TattooingScreen* screen = mainUIManager ? mainUIManager->TattooingScreen.get() : nullptr) {
        screen->SetContext(manager->CurrentTattoo());
        screen->Show();
        screen->SetNextButtonInteractable(true);
    }
}

// Takes back what StartTattooingRoutine did: panels, controls, interaction, volume profile and
// camera. The TattooingManager must exist here, while the customer may be gone, in which case only
// the result and the chair are skipped.
void GameManager::EndTattooing(TattooData* tattooData, float score, bool autoComplete) {
    ShowPanelsAfterTattooing();
    if (PlayerManager* player = PlayerManager::Instance) {
        player->SetLockControls(false);
        // The player looked down at the seat; the customer stands up with its reaction at head height.
        if (Ref<PlayerObject> body = player->PlayerObject()) body->LevelView(levelViewAfterTattooSeconds);
    }
    if (InteractionSystem::Instance) InteractionSystem::Instance->SetEnabled(true);
    SetVolumeProfileTattooing(false);
    TattooingManager& manager = *TattooingManager::Instance;
    const TattooQuality quality = TattooingManager::GetTattooQuality(score);
    if (TattooingClient* client = tattooingClient) {
        std::shared_ptr<const Texture> done =
            autoComplete && tattooData ? ContentPicture(tattooData->Icon()) : manager.LastDoneTattooSprite;
        // A tattoo completed automatically was not painted by hand, so its own icon stands in as
        // the result; otherwise it is the picture the manager kept. The customer receives this
        // before the chair lets it get up below, so it already has its verdict when it rises.
        client->SetDoneTattoo(tattooData, score, quality, manager.LastOriginalTattooSprite, std::move(done));
    }
    manager.SetCameraActive(false);
    if (mainUIManager && mainUIManager->TattooingScreen) mainUIManager->TattooingScreen->Hide();
    if (TattooingClient* client = tattooingClient) {
        if (TattooingChairFurniture* chair = client->TargetTattooingChair()) {
            chair->OnEndTattooingByPlayer();
            chair->GetUpClient();
        }
    }
    DataSaver::Instance->IncreaseDoneTattoosCount();
    AddExp(true);
    ShowInterstitialWithoutChecks();
}

// Notes what was on show as it hides it, so that ShowPanelsAfterTattooing brings back that and
// nothing else. The notes are cleared before the test for the UI, so nothing is left over from an
// earlier tattoo.
void GameManager::HidePanelsForTattooing() {
    tattooHiddenPanels.clear();
    tattooHidTopButtons = false;
    if (!mainUIManager) return;
    MainUIManager& ui = *mainUIManager;
    for (SceneObject* button : ui.topMainButtons)
        tattooHidTopButtons = tattooHidTopButtons || (button && button->IsActive());
    ui.SetTopMainButtonsActive(false);
    ui.HideInteractionInfo();
    // The action bar would offer what the chair offered a moment ago.
    ui.ShowAvailableActions(nullptr);
    for (BaseUIScreen* panel :
         {static_cast<BaseUIScreen*>(ui.TutorialScreen.get()), static_cast<BaseUIScreen*>(ui.NextDeliveryScreen.get()),
          static_cast<BaseUIScreen*>(ui.IncomeBonusScreen.get()), static_cast<BaseUIScreen*>(ui.QuestScreen.get())}) {
        if (!panel || !panel->IsVisible()) continue;
        tattooHiddenPanels.emplace_back(panel);
        panel->Hide();
    }
}

void GameManager::ShowPanelsAfterTattooing() {
    if (!mainUIManager) return;
    MainUIManager& ui = *mainUIManager;
    if (tattooHidTopButtons) ui.SetTopMainButtonsActive(true);
    ui.HideInteractionInfo();
    for (BaseUIScreen* panel : tattooHiddenPanels) {
        // The delivery panel comes back only while an order is on its way; one that arrived meanwhile is done.
        if (panel && panel == ui.NextDeliveryScreen.get() && !ui.NextDeliveryScreen->ShowsOrder()) continue;
        // The tutorial panel comes back only while a step is left: one done during the tattoo ends it for good.
        if (panel && panel == ui.TutorialScreen.get() &&
            !(TutorialManager::Instance && !TutorialManager::Instance->IsCompleted()))
            continue;
        // The quest panel comes back only while its quest runs.
        if (panel && panel == ui.QuestScreen.get() &&
            !(QuestsManager::Instance && QuestsManager::Instance->ActiveQuest()))
            continue;
        if (panel) panel->Show();
    }
    // Emptied once used, so a second call without a new tattoo brings no panel back.
    tattooHiddenPanels.clear();
    tattooHidTopButtons = false;
}

void GameManager::SetVolumeProfileTattooing(bool tattooing) {
    if (volume) volume->profile = tattooing ? volumeProfileTattooing : volumeProfileDefault;
}

// Screens

void GameManager::ShowInGame() {
    if (InteractionSystem::Instance) InteractionSystem::Instance->LockInput(false);
    if (mainUIManager) mainUIManager->ShowInGame();
}

void GameManager::ShowPriceChangeLabel(ProductData& product) {
    if (InteractionSystem::Instance) InteractionSystem::Instance->LockInput(true);
    if (mainUIManager) mainUIManager->ShowPriceChange(product);
    ShowPriceHint();
}

void GameManager::ShowEditTattooPriceChangeLabel(TattooData& pd, std::function<void()> onChanged) {
    if (InteractionSystem::Instance) InteractionSystem::Instance->LockInput(true);
    if (mainUIManager) mainUIManager->ShowEditTattooPriceChange(pd, std::move(onChanged));
    ShowPriceHint();
}

void GameManager::ShowPriceRoomChangeLabel(HotelRoom& room) {
    if (InteractionSystem::Instance) InteractionSystem::Instance->LockInput(true);
    if (mainUIManager) mainUIManager->ShowPriceRoomChange(room);
    ShowPriceHint();
}

// The line shows the slider hint if the tutorial agrees to give it. If it declines, or there is no
// tutorial, the line is cleared so that the text from before the price screen does not linger.
void GameManager::ShowPriceHint() {
    TutorialManager* tutorial = TutorialManager::Instance;
    if (!tutorial || !tutorial->ShowInitialInteractionHint(InitialIteractionHint::SetPriceUseSlider, false))
        HideMessage();
}

void GameManager::OpenComputer() {
    if (InteractionSystem::Instance) InteractionSystem::Instance->LockInput(true);
    if (mainUIManager) mainUIManager->ShowComputerScreen();
}

void GameManager::ShowBankTab() {
    if (mainUIManager && mainUIManager->ShopScreen) mainUIManager->ShopScreen->ShowBank();
}

void GameManager::ShowManagementServices() {
    if (mainUIManager && mainUIManager->ShopScreen) mainUIManager->ShopScreen->ShowManagement(ShopScreen::servicesPage);
}

void GameManager::ShowAlbum() {
    if (mainUIManager && mainUIManager->ShopScreen) mainUIManager->ShopScreen->ShowAlbum();
}

void GameManager::ShowTattoos() {
    if (mainUIManager && mainUIManager->ShopScreen) mainUIManager->ShopScreen->ShowTattoos(0);
}

// Opens the same screen as OpenComputer but leaves the input lock as it stands.
void GameManager::ShowShop() {
    if (mainUIManager) mainUIManager->ShowComputerScreen();
}

void GameManager::ShowErrorMessage(const std::string& text, bool left, float seconds) {
    if (mainUIManager) mainUIManager->ShowErrorMessage(text, left, seconds);
}

// Callable without an instance at hand. It gives null before the manager exists or when no UI is
// set, so callers must test the result.
MainUIManager* GameManager::Screens() {
    return Instance ? Instance->mainUIManager.get() : nullptr;
}

void GameManager::ShowTutorial() {
    if (TutorialManager* tutorial = TutorialManager::Instance) tutorial->ShowTutorial();
}

void GameManager::ShowTutorialMessage(const std::string& title, const std::string& text) {
    if (mainUIManager) mainUIManager->ShowTutorialMessage(title, text);
}

void GameManager::ShowInfoMessage(const std::string& text, const std::string& extraText, bool left) {
    if (mainUIManager) mainUIManager->ShowInteractionInfo(text, extraText, left);
}

void GameManager::HideMessage() {
    if (mainUIManager) mainUIManager->HideInteractionInfo();
}

std::string GameManager::GetLocalizedHint(const std::string& key) const {
    return LocalizationManager::GetLocalizedString(key);
}

INK_REGISTER(GameManager);

}  // namespace ink
