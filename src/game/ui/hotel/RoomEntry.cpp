/*
 * Shows one hotel room as a row and offers its rent editor and its level upgrade. Init ties the
 * row to a room, writes every text and then subscribes, so that each room event rewrites just the
 * text it concerns, while a language change rewrites them all. The upgrade runs through a shared
 * dialog: OnIncreaseLevelClick fills and shows it, and its accept button leads to
 * AcceptIncreaseLevel, which checks the premium, raises the level and then charges.
 */
#include "game/ui/hotel/RoomEntry.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/text/Localization.h"
#include "engine/text/Numbers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(RoomEntry);

namespace {

void PlayUI(UIClipType clip) {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(clip);
}

std::string Text(std::string_view key) {
    return LocalizationManager::GetLocalizedString(key);
}

// Looks the dialog up anew for each use and gives null when the game manager, the main UI or the
// screen is absent, so callers must check the result.
AcceptOrRejectGenericDialog* LevelDialog() {
    GameManager* game = GameManager::Instance;
    MainUIManager* ui = game ? game->mainUIManager.get() : nullptr;
    return ui ? ui->IncreaseRoomLevelScreen.get() : nullptr;
}

}  // namespace

void RoomEntry::Describe(Fields& fields) {
    fields.Required("titleText", titleText).Required("occupiedStatusText", occupiedStatusText);
    fields.Required("profitText", profitText).Required("dirtyStatusText", dirtyStatusText);
    fields.Required("furnitureStatusText", furnitureStatusText).Required("levelLabel", levelLabel);
    fields.Required("levelButtonLabel", levelButtonLabel).Required("levelValueLabel", levelValueLabel);
    fields("levelButtonImage", levelButtonImage).Required("levelButton", levelButton);
    fields("defaultButtonSprite", defaultButtonSprite)("disabledButtonSprite", disabledButtonSprite);
    fields("defaultTextColor", defaultTextColor)("redTextColor", redTextColor)("greenTextColor", greenTextColor);
    fields.Operation("OnChancePriceClick", this, &RoomEntry::OnChancePriceClick);
    fields.Operation("OnIncreaseLevelClick", this, &RoomEntry::OnIncreaseLevelClick);
}

void RoomEntry::Init(ink::HotelRoom& room) {
    // Has to come before hotelRoom is replaced, because Unfollow finds the old room through it.
    // Otherwise a reused row would keep answering to the events of its former room.
    Unfollow();
    hotelRoom = &room;
    Render();
    Follow(room);
}

void RoomEntry::Follow(ink::HotelRoom& room) {
    room.OccupiedChanged.Subscribe(this, &RoomEntry::RefreshOccupiedStatus);
    room.ProfitChanged.Subscribe(this, &RoomEntry::RefreshProfit);
    room.DirtyChanged.Subscribe(this, &RoomEntry::RefreshDirtyStatus);
    room.FurnituresChanged.Subscribe(this, &RoomEntry::RefreshFurnitureStatus);
    room.LevelChanged.Subscribe(this, &RoomEntry::RefreshLevel);
    Service<Localization>().LocaleChanged.Subscribe(this, &RoomEntry::Render);
}

void RoomEntry::Unfollow() {
    // The room may already be gone when the row lets go of it, or none may have been set yet. The
    // language subscription does not depend on the room, so it is ended outside this check.
    if (ink::HotelRoom* room = hotelRoom) {
        room->OccupiedChanged.Unsubscribe(this);
        room->ProfitChanged.Unsubscribe(this);
        room->DirtyChanged.Unsubscribe(this);
        room->FurnituresChanged.Unsubscribe(this);
        room->LevelChanged.Unsubscribe(this);
    }
    Service<Localization>().LocaleChanged.Unsubscribe(this);
}

void RoomEntry::OnDestroy() {
    Unfollow();
}

void RoomEntry::Render() {
    RefreshTitle();
    RefreshOccupiedStatus();
    RefreshProfit();
    RefreshDirtyStatus();
    RefreshFurnitureStatus();
    RefreshLevel();
}

void RoomEntry::RefreshTitle() {
    const ink::HotelRoom* room = hotelRoom;
    if (!room) return;
    // Ids and floors count from 0, so the room with id 4 on floor 0 is titled as room 5, floor 1.
    titleText->SetText(Text("UI_ROOM") + " " + std::to_string(room->Id() + 1) + " - " + Text("UI_FLOOR") + " " +
                       std::to_string(room->Floor() + 1));
}

void RoomEntry::RefreshOccupiedStatus() {
    const ink::HotelRoom* room = hotelRoom;
    if (!room) return;
    const bool free = room->IsFree();
    occupiedStatusText->SetText(Text(free ? "UI_ROOM_FREE" : "UI_ROOM_OCCUPIED"));
    occupiedStatusText->SetColor(free ? greenTextColor : redTextColor);
}

void RoomEntry::RefreshProfit() {
    const ink::HotelRoom* room = hotelRoom;
    if (!room) return;
    float perHour = 0;
    float dirtPenalty = 0;
    // The call returns the rent and fills perHour and dirtPenalty by reference. The returned rent
    // only decides whether a text is shown, perHour is the amount printed, and the penalty is not
    // used here. With a rent of 0 the text is emptied.
    const float rent = room->GetRentPrice(1, perHour, dirtPenalty);
    profitText->SetText(rent > 0 ? LocalizationManager::GetLocalizedStringParams(
                                       "UI_X_PER_HOUR", {"$" + FormatNumber(perHour, "0.00", Culture::Invariant)})
                                 : "");
}

void RoomEntry::RefreshDirtyStatus() {
    const ink::HotelRoom* room = hotelRoom;
    if (!room) return;
    const bool dirty = room->IsDirty();
    dirtyStatusText->SetText(Text(dirty ? "UI_DIRTY" : "UI_CLEAN"));
    dirtyStatusText->SetColor(dirty ? redTextColor : greenTextColor);
}

void RoomEntry::RefreshFurnitureStatus() {
    const ink::HotelRoom* room = hotelRoom;
    if (!room) return;
    // The limit depends on the room's level and falls back to 0 without a rooms manager, so three
    // decorations would then read 3/0.
    const int limit =
        HotelRoomsManager::Instance ? HotelRoomsManager::Instance->GetRoomFurnitureLimit(room->Level()) : 0;
    furnitureStatusText->SetText(std::to_string(room->FurnitureCount()) + "/" + std::to_string(limit));
}

void RoomEntry::RefreshLevel() {
    const ink::HotelRoom* room = hotelRoom;
    if (!room) return;
    levelLabel->SetText(Text("UI_LEVEL") + ":");
    // Levels count from 0, so level 0 is shown as 1.
    levelValueLabel->SetText(std::to_string(room->Level() + 1));
    const bool last = room->HasMaxLevel();
    // At the last level the button stops responding, and its look and label change to match.
    levelButton->SetInteractable(!last);
    const Themed<PanelStyle>& look = last ? disabledButtonSprite : defaultButtonSprite;
    // When the chosen style is not set, the button keeps the look it has.
    if (levelButtonImage && look.style) levelButtonImage->SetStyle(*look.style);
    levelButtonLabel->SetText(Text(last ? "UI_MAX_LEVEL" : "UI_LEVELUP_ROOM"));
    // A higher level holds more decorations.
    RefreshFurnitureStatus();
}

void RoomEntry::OnChancePriceClick() {
    if (ink::HotelRoom* room = hotelRoom; room && GameManager::Instance)
        GameManager::Instance->ShowPriceRoomChangeLabel(*room);
}

void RoomEntry::OnIncreaseLevelClick() {
    const ink::HotelRoom* room = hotelRoom;
    AcceptOrRejectGenericDialog* dialog = LevelDialog();
    if (!room || !dialog) return;
    // Asks for the price of the level to be reached, not the present one: a room at level 0 asks
    // for the price of level 1.
    const int price = HotelRoomsManager::GetUpgradeRoomPremiumPrice(room->Level() + 1);
    AcceptOrRejectGenericDialog::Context context;
    context.Message =
        LocalizationManager::GetLocalizedString("UI_INCREASE_ROOM_LEVEL_MESSAGE", std::to_string(price) + "<sprite=1>");
    // The dialog can outlive this row, so the callback holds a Ref and does nothing once the row
    // is gone. The price is captured by value, so the amount charged is the one the message
    // showed.
    context.OnAccept = [entry = Ref<RoomEntry>(this), price] {
        if (RoomEntry* self = entry) self->AcceptIncreaseLevel(price);
    };
    // Finds the dialog again when rejected instead of keeping a pointer to it.
    context.OnReject = [] {
        if (AcceptOrRejectGenericDialog* shown = LevelDialog()) shown->Hide();
    };
    dialog->SetContext(std::move(context));
    dialog->Show();
}

void RoomEntry::AcceptIncreaseLevel(int price) {
    GameManager* game = GameManager::Instance;
    ink::HotelRoom* room = hotelRoom;
    if (!game || !room) return;
    // The premium is checked before the level is touched, so a player who is short keeps the room
    // as it was. The dialog is hidden before the bank opens.
    if (!game->HasEnoughPremium(price)) {
        HideIncreaseLevelDialog();
        game->ShowBankTab();
        // After the bank's own sound, which would cut it off.
        PlayUI(UIClipType::WRONG);
        return;
    }
    // At the last level the dialog stays open and nothing is charged.
    if (!room->TryIncreaseLevel()) return;
    // Charged only after the level has really risen, so a refused increase costs nothing.
    game->DecreasePremium(price);
    PlayUI(UIClipType::COMPLETED);
    HideIncreaseLevelDialog();
}

void RoomEntry::HideIncreaseLevelDialog() {
    if (AcceptOrRejectGenericDialog* dialog = LevelDialog()) dialog->Hide();
}

}  // namespace ink
