#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/Singleton.h"

namespace ink {

class ActionData;
class BaseUIScreen;
class Camera;
class Cupboard;
class GameDataSO;
class HotelRoom;
class MainUIManager;
class ProductData;
class ShopProduct;
class TattooData;
class StoreClient;
class TattooingClient;
class Volume;
class VolumeProfile;
enum class DayStateType;
enum class RewardedType;

/// Turns the loaded save into a running game, keeps the player's currencies and store level, frames the day, and is
/// the way from the world to the screens.
///
/// Start-up: the save system loads; the world is built from the save one step a frame; the game starts once both the
/// save and the player's consent are there: with the welcome screen on the very first run, else straight in.
class GameManager final : public Singleton<GameManager> {
public:
    void Describe(Fields& fields) override;

    /// The world was built from the save; raised one frame apart.
    static inline Event<> Initialized;
    static inline Event<> PostInitialized;
    static inline Event<> StoreLevelChanged;
    static inline Event<Cupboard*, ShopProduct*> OnPlaceProductOnCupboard;
    /// A checkout or a job was booked.
    Event<> OnCheckoutDone;
    /// The income of each checkout or job, before any bonus.
    Event<float> OnMoneyEarn;
    /// Raised by the orders manager.
    Event<int> OnNewOrders;
    Event<int> OnProductsSell;
    /// Each amount of dollars that is added.
    Event<float> OnMoneyChanged;
    /// The analytics and the advertising consent, after the player changed them in the options.
    Event<bool, bool> OnAnalyticsAdsConsentChanged;

    Ref<MainUIManager> mainUIManager;
    /// The running game's screen manager; null while there is no game manager or it has none.
    static MainUIManager* Screens();
    /// The player's view, read by the player.
    Ref<Camera> playerCam;
    /// Draws what the player holds.
    Ref<Camera> toolCam;

    // Start-up

    /// The world has been built from the save.
    bool DataLoaded = false;
    /// The consent flow has reported its answers.
    bool GDPRCompleted = false;
    /// The game has not started yet.
    bool ShouldStart = true;
    bool BlockSavingOnLostFocus = false;

    /// Starts the game, once, as soon as both the consent and the save are there.
    void OnInitializationDone();
    void HandleGameStarted(bool showTutorial);
    /// The welcome screen's button.
    void CofirmWelcomeMessage();
    /// Opens the consent pages again; a change is announced by OnAnalyticsAdsConsentChanged.
    void ShowGDPRFromOptions();
    const GameDataSO* GetGameData() const { return _gameData; }

    /// Runs the action after some seconds of game time, whatever becomes of the caller: capture objects as Ref.
    void DelayedAction(float delay, std::function<void()> action);
    /// After so many frames; 0 runs it at once.
    void DelayedFrameAction(int frameCount, std::function<void()> action);

    // Currencies. Every change is saved at once and shown on the counters. Callers test before they spend.

    /// `extraMultiplier` is a bonus: 0.2 adds a fifth. A negative one counts as 0.
    void IncreaseDollars(float amount, bool showChange = true, float extraMultiplier = 0);
    void DecreaseDollars(float val);
    bool HasEnoughDollars(int dollars) const;
    void IncreasePremium(int num);
    void DecreasePremium(int num);
    bool HasEnoughPremium(int prem) const;
    void UpdateDollars();
    void UpdatePremium();

    // Progress

    void AddExp(bool save);
    /// Gains at most one level, and shows the progress towards the next.
    void HandleStoreLevelIncrease();
    /// The experience needed to leave a level. Beyond the authored table its last step repeats.
    int GetCheckoutsForLevel(int level) const;
    /// A hidden aid for trying things out: one level up.
    void HackStoreLevel();
    void OnPlayerExp();
    /// Books a paid checkout. `actions` are the buttons to show again when the player works the till.
    void OnCheckoutCompleted(float rawIncome, float income, int productsCount, const std::vector<ActionData*>& actions);
    void OnJobCompleted(float income);

    // The day

    /// Shows the hint that fits the shop's state; that it is simply open only with `openShopInfo`.
    void CheckShowMoreProductsInfo(bool openShopInfo);
    /// The End Day button.
    void EndDay();

    // Advertising

    /// Asks for an interstitial when the checkout count says it is time.
    void ShowInterstitial();
    /// Asks for an interstitial now, whatever the checkout count.
    void ShowInterstitialWithoutChecks();
    /// Asks for a rewarded video of that kind. No kind pays double, so `doubleReward` changes nothing.
    void ShowRewarded(RewardedType type, bool doubleReward);
    /// Pays what a watched video promised, after pushing the next interstitial back by its delay.
    void OnRewardedSuccess(RewardedType type, int val);
    /// A video that was not watched to its end pays nothing.
    void OnRewardedFailed(RewardedType type);
    /// Says for a moment, above every panel, that `amount` (a sprite and a number) was paid.
    void ShowRewardNote(const std::string& amount);

    // The player's own tattooing

    /// Locks the player, shows the close-up and the painting screen, and opens a canvas for the customer's wish.
    void StartTattooing(TattooingClient& sittingClient);
    /// Gives the customer the tattoo, releases the player and brings back what the painting hid.
    void EndTattooing(TattooData* tattooData, float score, bool autoComplete);
    void SetVolumeProfileTattooing(bool tattooing);
    /// The customer of the player's tattooing.
    Ref<TattooingClient> tattooingClient;

    // Screens and messages

    /// Unlocks the interaction and shows the overlay.
    void ShowInGame();
    /// Locks the hands and opens the selling-price editor of the product.
    void ShowPriceChangeLabel(ProductData& product);
    /// Locks the hands and opens the price editor of the tattoo design; `onChanged` runs once a price is stored.
    void ShowEditTattooPriceChangeLabel(TattooData& pd, std::function<void()> onChanged);
    /// Locks the hands and opens the rent editor of the hotel room.
    void ShowPriceRoomChangeLabel(HotelRoom& room);
    /// The shop computer: locks the interaction and opens the catalogue on the tab that fits the player's progress.
    void OpenComputer();
    /// The bank tab of the shop computer, where currency is to be had.
    void ShowBankTab();
    /// The shop computer's store services page.
    void ShowManagementServices();
    /// The shop computer on its album of tattoo designs, on the designs' page, or on the tab that fits the player's
    /// progress; for buttons of the scene.
    void ShowAlbum();
    void ShowTattoos();
    void ShowShop();
    void ShowErrorMessage(const std::string& text, bool left, float seconds);
    /// Resumes the tutorial at the saved step.
    void ShowTutorial();
    void ShowTutorialMessage(const std::string& title, const std::string& text);
    void ShowInfoMessage(const std::string& text, const std::string& extraText = {}, bool left = false);
    void HideMessage();
    std::string GetLocalizedHint(const std::string& key) const;

    /// On a later run, the tutorial goes on this long after the game has started.
    static constexpr float tutorialStartDelay = 0.5f;
    /// How long the day-end screen stands before the next day, and a new level before the bar starts again.
    static constexpr float nextDayDelay = 0.3f;
    static constexpr float rewardNoteSeconds = 2.5f;
    /// The field of view for screens up to this wide; wider ones keep the scene's.
    static constexpr float narrowAspect = 1.8888888f;
    static constexpr float narrowFieldOfView = 70;
    /// Losing the focus sooner than this after the boot saves nothing.
    static constexpr double saveOnExitAfter = 5;
    /// Time away shorter than this does not count.
    static constexpr double leastTimeAway = 2;

private:
    void OnInstanceCreated() override;
    void OnStart() override;
    void OnFocusChanged(bool focused) override;

    void SetFov();
    void InitGame();
    void OnCloudSaveInitialized(bool success);
    Routine LoadAfterCloudStep();
    void OnDataLoaded();
    Routine ScheduledInitGame();
    Routine InitData();
    /// The shop computer's catalogue lists, once.
    void FillShopScreen();
    void UpdateUI();
    void OnGDPRDone();
    /// Starts the outside services with the stored answers, once a run.
    void InitServices();
    void OnGDPRChanged();
    void SaveOnExit();
    void UpdateTimePassed();

    void ShowStoreLevel(int level, float progress);
    /// The clock's day, which analytics reports.
    int CurrentDayNumber() const;
    void OnDayStateChanged(DayStateType state);
    /// A customer was sent out: the night may now be ended.
    void OnClientLeft(StoreClient& customer);
    void ShowEndDayButtonIfShopEmpty();
    Routine StartTattooingRoutine(Ref<TattooingClient> client);
    Routine ShowTutorialLater();
    /// The first-steps hint of the price editors, or no hint at all.
    void ShowPriceHint();
    /// Hides the panels that would cover the painting, remembering those that were showing.
    void HidePanelsForTattooing();
    void ShowPanelsAfterTattooing();

    const GameDataSO* _gameData = nullptr;
    std::vector<int> checkoutsForLevel;
    Ref<Volume> volume;
    const VolumeProfile* volumeProfileDefault = nullptr;
    const VolumeProfile* volumeProfileTattooing = nullptr;
    std::vector<Ref<Camera>> VirtualCams;
    bool dataLoaded = false;  // the save's first ready call has been taken
    // What the painting of a tattoo hid; only what was showing comes back.
    bool tattooHidTopButtons = false;
    std::vector<Ref<BaseUIScreen>> tattooHiddenPanels;
};

}  // namespace ink
