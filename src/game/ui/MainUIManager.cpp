/*
 * Passes calls from the game on to the screen or widget concerned, through references that
 * Describe exposes as fields. ShowScreenOverlap replaces the current screen, and the overlay, the
 * two cards and the price editors go through it; settings, shop and payment screens are shown
 * directly and leave CurrentScreen alone. The required references are mostly used without a test.
 * The optional ones are tested first, so a call for an absent one shows nothing.
 */
#include "game/ui/MainUIManager.h"

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/View.h"
#include "game/checkout/screens/GiveChangeScreen.h"
#include "game/checkout/screens/TerminalScreen.h"
#include "game/core/SoundEngine.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractionSystem.h"
#include "game/quests/QuestMessageScreen.h"
#include "game/save/DataSaver.h"
#include "game/services/screens/BuyWorkerScreen.h"
#include "game/tattoo/TattooingManager.h"
#include "game/tattoo/screens/EditTattooPriceScreen.h"
#include "game/tattoo/screens/TattooingScreen.h"
#include "game/tutorial/screens/ControlsTutorialScreen.h"
#include "game/tutorial/screens/TutorialMessageScreen.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/ActionsScreen.h"
#include "game/ui/CurrencyCounters.h"
#include "game/ui/DayEndScreen.h"
#include "game/ui/IncomeBonusScreen.h"
#include "game/ui/MessageScreen.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/SettingsScreen.h"
#include "game/ui/StoreLevelView.h"
#include "game/ui/TimedMessageScreen.h"
#include "game/ui/hotel/AutoCleanRoomScreen.h"
#include "game/ui/hotel/CleaningProgress.h"
#include "game/ui/hotel/EditRoomPriceScreen.h"
#include "game/ui/hotel/RoomFreeScreen.h"
#include "game/ui/shop/EditPriceScreen.h"
#include "game/ui/shop/NextDeliveryScreen.h"
#include "game/ui/shop/ShopScreen.h"
#include "game/ui/shop/WarehouseScreen.h"

namespace ink {

INK_REGISTER(MainUIManager);

void MainUIManager::Describe(Fields& fields) {
    // Required marks the references that the methods below may use without a null test; a newly
    // added optional one needs such a test. Some, such as IncomeBonusScreen and
    // LayoffWorkerScreen, are only held here, for callers that reach them through the public
    // members.
    fields("CurrentScreen", CurrentScreen)("BlackFade", BlackFade)
        .Required("ActionsScreen", ActionsScreen)("CurrencyCounters", CurrencyCounters)
        .Required("BottomMessageScreen", BottomMessageScreen)
        .Required("WelcomeScreen", WelcomeScreen)
        .Required("DayEndScreen", DayEndScreen)
        .Required("StoreLevel", StoreLevel)
        .Required("SettingsScreen", SettingsScreen)("ShopScreen", ShopScreen)
        .Required("HoldControl", HoldControl)("ControlsView", ControlsView)(
            "ShootingRangeControlsView", ShootingRangeControlsView)("IncomeBonusScreen", IncomeBonusScreen)(
            "AcceptOrRejectDialog", AcceptOrRejectDialog)("LayoffWorkerScreen", LayoffWorkerScreen)(
            "IncreaseRoomLevelScreen", IncreaseRoomLevelScreen)("EndTattooingScreen", EndTattooingScreen)(
            "topMainButtons", topMainButtons)("GiveChangeScreen", GiveChangeScreen)("TerminalScreen", TerminalScreen)(
            "PriceScreen", PriceScreen);
    fields("NextDeliveryScreen", NextDeliveryScreen)("WarehouseScreen", WarehouseScreen);
    fields("BuyWorkerScreen", BuyWorkerScreen)("TimedMessages", TimedMessages);
    fields("EditTattooPriceScreen", EditTattooPriceScreen);
    fields("TattooingScreen", TattooingScreen);
    fields("PriceRoomScreen", PriceRoomScreen)("CleaningProgress", CleaningProgress);
    fields("AutoCleanRoomScreen", AutoCleanRoomScreen)("RoomFreeScreen", RoomFreeScreen);
    fields("TutorialScreen", TutorialScreen)("ControlsTutorialScreen", ControlsTutorialScreen);
    fields("QuestScreen", QuestScreen);
    fields.Operation("ShowInGame", this, &MainUIManager::ShowInGame);
    fields.Operation("ShowSettings", this, &MainUIManager::ShowSettings);
    fields.Operation("ShowComputerScreen", this, &MainUIManager::ShowComputerScreen);
    fields.Operation("ShowWelcome", this, &MainUIManager::ShowWelcome);
    fields.Operation("ShowDayEnd", this, &MainUIManager::ShowDayEnd);
}

void MainUIManager::OnStart() {
    Service<Localization>().LocaleChanged.Subscribe(this, &MainUIManager::OnLocaleChanged);
}

void MainUIManager::OnLocaleChanged() {
    // The hint is taken away only when the language changes with the settings in sight; a change
    // at another time leaves it alone.
    if (SettingsScreen && SettingsScreen->IsVisible()) HideInteractionInfo();
}

void MainUIManager::UpdateNextDelivery(const CartEntry* order) {
    if (NextDeliveryScreen) NextDeliveryScreen->UpdateNextDelivery(order);
}

void MainUIManager::ShowDeliveryReady() {
    // The sound does not depend on the panel, so it is played even when there is no
    // NextDeliveryScreen.
    PlayNotification();
    if (NextDeliveryScreen) NextDeliveryScreen->ShowDeliveryReady();
}

void MainUIManager::ShowTutorialMessage(const std::string& title, const std::string& text) {
    if (TutorialScreen) TutorialScreen->ShowMessage(title, text);
}

void MainUIManager::PunchTutorial() {
    if (TutorialScreen) TutorialScreen->Punch();
}

void MainUIManager::HideTutorial() {
    if (TutorialScreen) TutorialScreen->Hide();
}

void MainUIManager::ShowWarehouse() {
    if (WarehouseScreen) WarehouseScreen->Show();
}

void MainUIManager::PlayNotification() {
    if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(UIClipType::NOTIFICATION);
}

void MainUIManager::ShowScreenOverlap(BaseUIScreen& screen) {
    // Hiding comes before showing, which matters when the screen is already the current one: it is
    // hidden and shown again, and so ends up shown. The other order would leave it hidden.
    // CurrentScreen is set in between, so code that runs within Show already finds the new screen
    // there.
    if (BaseUIScreen* previous = CurrentScreen) previous->Hide();
    CurrentScreen = &screen;
    screen.Show();
}

void MainUIManager::ShowInGame() {
    // The shop computer opens on top of the overlay; back in the game it goes, as after an order.
    if (ShopScreen && ShopScreen->IsVisible()) ShopScreen->Hide();
    ShowScreenOverlap(*ActionsScreen);
}

void MainUIManager::ShowPriceChange(ProductData& product) {
    if (!PriceScreen) return;
    // Init comes first, so that the editor opens with this product and not with the one before.
    // Without an editor the method has already returned, and the current screen stays.
    PriceScreen->Init(product);
    ShowScreenOverlap(*PriceScreen);
}

void MainUIManager::ShowEditTattooPriceChange(TattooData& tattoo, std::function<void()> onChanged) {
    if (!EditTattooPriceScreen) return;
    // The callback is moved into the editor together with the design, before the editor is shown.
    // If there is no editor, the callback is dropped without being run.
    EditTattooPriceScreen->Init(tattoo, std::move(onChanged));
    ShowScreenOverlap(*EditTattooPriceScreen);
    // The editor opens over the album, so the hint on using it comes up over the editor.
    if (BottomMessageScreen) BottomMessageScreen->LiftOver(*EditTattooPriceScreen);
}

void MainUIManager::ShowPriceRoomChange(HotelRoom& room) {
    if (!PriceRoomScreen) return;
    PriceRoomScreen->Init(room);
    ShowScreenOverlap(*PriceRoomScreen);
    // The editor opens over the computer too, so the hint on using it comes up over the editor.
    if (BottomMessageScreen) BottomMessageScreen->LiftOver(*PriceRoomScreen);
}

void MainUIManager::InitHotelReceptionUpgrades(const std::vector<const HotelReceptionUpgradeData*>& upgrades) {
    // Without a shop screen the list is dropped, not kept for later.
    if (ShopScreen) ShopScreen->InitHotelReceptionUpgrades(upgrades);
}

void MainUIManager::InitHotelRooms(const std::vector<Ref<HotelRoom>>& rooms) {
    if (ShopScreen) ShopScreen->InitHotelRooms(rooms);
}

void MainUIManager::ShowWelcome() {
    PlayNotification();
    ShowScreenOverlap(*WelcomeScreen);
}

void MainUIManager::ShowDayEnd() {
    PlayNotification();
    ShowScreenOverlap(*DayEndScreen);
}

void MainUIManager::ShowSettings() {
    // Shown directly and not through ShowScreenOverlap, so the current screen is neither hidden
    // nor forgotten while the settings are open.
    SettingsScreen->Show();
}

void MainUIManager::ShowGiveChange() {
    if (GiveChangeScreen) GiveChangeScreen->Show();
}

void MainUIManager::ShowTerminal() {
    if (TerminalScreen) TerminalScreen->Show();
}

void MainUIManager::ShowComputerScreen() {
    if (!ShopScreen) return;
    // Without a DataSaver the step counts as 0 and the bank opens. Step 1 leads to ShowShop(true),
    // step 2 and later to ShowShop(false).
    const int step = DataSaver::Instance ? DataSaver::Instance->GetTutorialStep() : 0;
    if (step <= 0) {
        ShopScreen->ShowBank();
    } else {
        ShopScreen->ShowShop(step == 1);
    }
}

void MainUIManager::HideBlackFade() {
    // The cover is a plain View and not a screen, so hiding it has no effect on CurrentScreen.
    if (BlackFade) BlackFade->Hide();
}

void MainUIManager::ShowAvailableActions(const std::vector<ActionData*>* actions) {
    ActionsScreen->ShowActions(actions);
}

void MainUIManager::UpdateAvailableActions(Interactable* interactable) {
    // Working out the actions takes both the object and the interaction system; if either is
    // missing, the bar gets no list and hides.
    if (!interactable || !InteractionSystem::Instance) {
        ActionsScreen->ShowActions(nullptr);
        return;
    }
    // This list lives only until the method returns, so the pointer passed on is valid just for
    // the duration of the call.
    const std::vector<ActionData*> actions = interactable->GetAvailableActions(*InteractionSystem::Instance);
    ActionsScreen->ShowActions(&actions);
}

void MainUIManager::ShowEndDayButton(bool flag) {
    if (ActionsScreen->EndDayAction) ActionsScreen->EndDayAction->SetActive(flag);
}

void MainUIManager::ShowInteractionInfo(const std::string& label, const std::string& extraLabel, bool left) {
    // Only new hints are held back. HideInteractionInfo has no such test, so a hint that is
    // already up can still be taken away while the player paints.
    if (TattooingManager::PlayerPaints()) return;
    BottomMessageScreen->ShowInteractionPossible(label, extraLabel, left);
}

void MainUIManager::HideInteractionInfo() {
    BottomMessageScreen->HideInfo();
}

void MainUIManager::ShowErrorMessage(const std::string& label, bool left, float seconds) {
    // An error raised during painting is dropped, not saved up for afterwards.
    if (TattooingManager::PlayerPaints()) return;
    BottomMessageScreen->ShowError(label, left, seconds);
}

void MainUIManager::UpdateDollars(float value) {
    // Inside this class the member CurrencyCounters hides the type of the same name, so the type
    // needs its namespace in front. Empty entries are skipped, and the counters after them are
    // still updated.
    for (ink::CurrencyCounters* counter : CurrencyCounters) {
        if (counter) counter->UpdateDollars(value);
    }
}

void MainUIManager::UpdatePremium(int value) {
    for (ink::CurrencyCounters* counter : CurrencyCounters) {
        if (counter) counter->UpdatePremium(value);
    }
}

// Raises the popups alone and leaves the totals as they are; a caller that wants both also calls
// UpdateDollars.
void MainUIManager::ShowDollarsChange(float value) {
    for (ink::CurrencyCounters* counter : CurrencyCounters) {
        if (counter) counter->ShowDollarsChange(value);
    }
}

void MainUIManager::UpdateStoreLevel(int level, float fill) {
    StoreLevel->UpdateValue(level, fill);
}

void MainUIManager::StartLongClick() {
    // A hold begins here, is fed by UpdateLongClick and finishes with EndLongClick.
    HoldControl->StartHold();
}

void MainUIManager::UpdateLongClick(float value) {
    HoldControl->UpdateVal(value);
}

void MainUIManager::EndLongClick() {
    // The end may be reported when no hold is in sight; the test then makes the call do nothing.
    if (HoldControl->IsVisible()) HoldControl->EndHold();
}

void MainUIManager::ShowControls() {
    if (ControlsView) ControlsView->Show();
}

void MainUIManager::HideControls() {
    if (ControlsView) ControlsView->Hide();
}

void MainUIManager::ShowShootingRangeControls() {
    if (ShootingRangeControlsView) ShootingRangeControlsView->Show();
}

void MainUIManager::HideShootingRangeControls() {
    if (ShootingRangeControlsView) ShootingRangeControlsView->Hide();
}

void MainUIManager::SetTopMainButtonsActive(bool flag) {
    for (SceneObject* button : topMainButtons) {
        if (button) button->SetActive(flag);
    }
}

void MainUIManager::EnqueueMessage(const std::string& text, float seconds) {
    // The text and its time in seconds go to TimedMessages if that widget is set, and are dropped
    // if not.
    if (TimedMessages) TimedMessages->Enqueue(text, seconds);
}

}  // namespace ink
