#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/Singleton.h"

namespace ink {

class ActionData;
class Camera;
class Cupboard;
class GameDataSO;
class HotelRoom;
class MainUIManager;
class ProductData;
class ShopProduct;
class TattooData;
class TattooingClient;
enum class DayStateType;
enum class RewardedType;

/// Turns the loaded save into a running game, keeps the player's currencies and store level, frames the day, and is
/// the way from the world to the screens.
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
    void CofirmWelcomeMessage();
    void ShowGDPRFromOptions();
    const GameDataSO& GetGameData() const { return *_gameData; }

    /// Runs the action after some seconds of game time, whatever becomes of the caller: capture objects as Ref.
    void DelayedAction(float delay, std::function<void()> action);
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
    void HackStoreLevel();
    void OnPlayerExp();
    /// Books a paid checkout. `actions` are the buttons to show again when the player works the till.
    void OnCheckoutCompleted(float rawIncome, float income, int productsCount, const std::vector<ActionData*>& actions);
    void OnJobCompleted(float income);

    // The day

    /// Shows the hint that fits the shop's state; that it is simply open only with `openShopInfo`.
    void CheckShowMoreProductsInfo(bool openShopInfo);
    void EndDay();

    // Advertising

    void ShowRewarded(RewardedType type, bool doubleReward = false);
    void ShowInterstitial();
    void ShowInterstitialWithoutChecks();

    // The player's own tattooing

    void StartTattooing(TattooingClient& sittingClient);
    void EndTattooing(TattooData* tattooData, float score, bool autoComplete);
    void SetVolumeProfileTattooing(bool tattooing);

    // Screens and messages

    /// Unlocks the interaction and shows the overlay.
    void ShowInGame();
    void ShowTutorial();
    void ShowErrorMessage(const std::string& text, bool left, float seconds);
    void ShowInfoMessage(const std::string& text, const std::string& extraText = {}, bool left = false);
    void HideMessage();
    void ShowTutorialMessage(const std::string& title, const std::string& text);
    void ShowBankTab();
    void ShowManagementServices();
    void ShowAlbum();
    void ShowTattoos();
    void ShowShop();
    /// This and the price editors lock the interaction until ShowInGame.
    void OpenComputer();
    void ShowPriceChangeLabel(ProductData* product);
    void ShowEditTattooPriceChangeLabel(TattooData* tattoo, std::function<void()> onChanged);
    void ShowPriceRoomChangeLabel(HotelRoom* room);
    std::string GetLocalizedHint(const std::string& key) const;

    void SpawnTestFurnitureBox(int index);

private:
    void OnInstanceCreated() override;
    void OnStart() override;
    void OnFocusChanged(bool focused) override;

    void SetFov();
    Routine LoadAfterCloudStep();
    void OnDataLoaded();
    Routine ScheduledInitGame();
    Routine InitData();
    void OnGDPRDone();
    void InitServices();
    void SnapshotGoods();
    void SaveOnExit();
    void UpdateTimePassed();

    void CreditIncome(float rawIncome, float income);
    void ShowStoreLevel(int level, float progress);
    void OnDayStateChanged(DayStateType state);
    void OfferDayEnd();
    void OnRewardedSuccess(RewardedType type, int val);
    void ShowPriceEditorHint();
    Routine EnterTattooing();

    GameDataSO* _gameData = nullptr;
    std::vector<int> checkoutsForLevel;
    std::vector<Ref<Camera>> VirtualCams;
    Ref<TattooingClient> tattooingClient;
    bool initStarted = false;
};

}  // namespace ink
