#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace ink {

class AcceptOrRejectGenericDialog;
class AutoCleanRoomScreen;
class CartEntry;
class ActionData;
class ActionsScreen;
class ControlsTutorialScreen;
class BaseUIScreen;
class CleaningProgress;
class CurrencyCounters;
class DayEndScreen;
class EditPriceScreen;
class EditRoomPriceScreen;
class EditTattooPriceScreen;
class HoldControl;
class HotelReceptionUpgradeData;
class HotelRoom;
class IncomeBonusScreen;
class Interactable;
class MessageScreen;
class NextDeliveryScreen;
class ProductData;
class QuestMessageScreen;
class RoomFreeScreen;
class SceneObject;
class SettingsScreen;
class GiveChangeScreen;
class TattooingScreen;
class TerminalScreen;
class ShopScreen;
class StoreLevelView;
class TattooData;
class View;
class TimedMessageScreen;
class TutorialMessageScreen;
class WarehouseScreen;
class BuyWorkerScreen;

/// The way from the game to its screens. It holds every screen and overlay widget, and keeps one current screen:
/// the overlay, the welcome card or the day-end card, each of which replaces the one before. Every other screen opens
/// on top of the current one and closes by itself.
class MainUIManager final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Hides the current screen, if any, and shows this one as the current one.
    void ShowScreenOverlap(BaseUIScreen& screen);
    BaseUIScreen* Current() const { return CurrentScreen; }

    void ShowInGame();
    void ShowWelcome();
    void ShowDayEnd();
    void ShowSettings();
    /// The cash drawer and the card terminal open over the current screen while a payment is open.
    void ShowGiveChange();
    void ShowTerminal();
    /// Opens the selling-price editor of the product in place of the current screen.
    void ShowPriceChange(ProductData& product);
    /// Opens the price editor of the tattoo design in place of the current screen; `onChanged` runs once a price
    /// has been stored.
    void ShowEditTattooPriceChange(TattooData& tattoo, std::function<void()> onChanged);
    /// Opens the rent editor of the hotel room in place of the current screen.
    void ShowPriceRoomChange(HotelRoom& room);
    /// The shop computer, on the bank tab until the first-steps lesson has begun, then on the shop tab: its
    /// furniture page at the lesson's first step, its products later.
    void ShowComputerScreen();
    /// The shop computer's hotel lists: the reception upgrades and the rows of the open rooms.
    void InitHotelReceptionUpgrades(const std::vector<const HotelReceptionUpgradeData*>& upgrades);
    void InitHotelRooms(const std::vector<Ref<HotelRoom>>& rooms);
    /// The black cover of the start goes once the game is ready.
    void HideBlackFade();

    /// No list hides the action bar.
    void ShowAvailableActions(const std::vector<ActionData*>* actions);
    /// The actions that the object offers now; none for no object.
    void UpdateAvailableActions(Interactable* interactable);
    void ShowEndDayButton(bool flag);

    /// The hint and the error line keep quiet while the player paints a tattoo.
    void ShowInteractionInfo(const std::string& label, const std::string& extraLabel, bool left);
    void HideInteractionInfo();
    void ShowErrorMessage(const std::string& label, bool left, float seconds);

    void UpdateDollars(float value);
    void UpdatePremium(int value);
    void ShowDollarsChange(float value);
    /// `fill` is the way to the next level, from 0 to 1.
    void UpdateStoreLevel(int level, float fill);

    void StartLongClick();
    /// From 0 to 1.
    void UpdateLongClick(float value);
    void EndLongClick();

    void ShowControls();
    void HideControls();
    void ShowShootingRangeControls();
    void HideShootingRangeControls();

    /// Hides or shows the buttons at the top of the overlay.
    void SetTopMainButtonsActive(bool flag);
    /// The delivery panel: the first pending order, or none.
    void UpdateNextDelivery(const CartEntry* order);
    void ShowDeliveryReady();
    void ShowWarehouse();

    /// The tutorial panel; the game itself only ever shows messages on it.
    void ShowTutorialMessage(const std::string& title, const std::string& text);
    void PunchTutorial();
    void HideTutorial();

    /// Kept for the services tab, which hands over the text of a bought service; it shows nothing.
    void EnqueueMessage(const std::string& text, float seconds);

    Ref<BaseUIScreen> CurrentScreen;
    Ref<View> BlackFade;
    Ref<ink::ActionsScreen> ActionsScreen;
    std::vector<Ref<ink::CurrencyCounters>> CurrencyCounters;
    Ref<MessageScreen> BottomMessageScreen;
    Ref<BaseUIScreen> WelcomeScreen;
    Ref<ink::DayEndScreen> DayEndScreen;
    Ref<StoreLevelView> StoreLevel;
    Ref<ink::SettingsScreen> SettingsScreen;
    Ref<ink::ShopScreen> ShopScreen;
    Ref<ink::HoldControl> HoldControl;
    Ref<BaseUIScreen> ControlsView;
    Ref<BaseUIScreen> ShootingRangeControlsView;
    Ref<ink::IncomeBonusScreen> IncomeBonusScreen;
    Ref<AcceptOrRejectGenericDialog> AcceptOrRejectDialog;
    Ref<EditPriceScreen> PriceScreen;
    Ref<ink::EditTattooPriceScreen> EditTattooPriceScreen;
    /// The rent editor of a hotel room.
    Ref<EditRoomPriceScreen> PriceRoomScreen;
    /// The hotel room's cleaning counter, its offer to clean at once, and the notice that a room is free.
    Ref<ink::CleaningProgress> CleaningProgress;
    Ref<ink::AutoCleanRoomScreen> AutoCleanRoomScreen;
    Ref<ink::RoomFreeScreen> RoomFreeScreen;
    Ref<AcceptOrRejectGenericDialog> LayoffWorkerScreen;
    Ref<AcceptOrRejectGenericDialog> IncreaseRoomLevelScreen;
    Ref<AcceptOrRejectGenericDialog> EndTattooingScreen;
    /// Where the player paints a tattoo.
    Ref<ink::TattooingScreen> TattooingScreen;
    std::vector<Ref<SceneObject>> topMainButtons;
    Ref<ink::GiveChangeScreen> GiveChangeScreen;
    Ref<ink::TerminalScreen> TerminalScreen;
    Ref<ink::NextDeliveryScreen> NextDeliveryScreen;
    Ref<ink::WarehouseScreen> WarehouseScreen;
    /// Hires a worker for some days.
    Ref<ink::BuyWorkerScreen> BuyWorkerScreen;
    /// The notes that show for a while at the top, above the shop computer.
    Ref<TimedMessageScreen> TimedMessages;
    /// The tutorial panel, and the lesson on walking and looking of the very first run.
    Ref<TutorialMessageScreen> TutorialScreen;
    Ref<ink::ControlsTutorialScreen> ControlsTutorialScreen;
    /// The active quest with its counter and reward.
    Ref<QuestMessageScreen> QuestScreen;

private:
    void OnStart() override;
    void OnLocaleChanged();
    void PlayNotification();
};

}  // namespace ink
