/*
 * Offers to clean the player's room against a video or premium currency, and withdraws the offer
 * once the room is clean. Both ways of paying end in CleanPlayerRoom, which looks the room up
 * afresh, so a click and its outcome each depend on where the player is at that moment. While
 * shown, the screen holds a subscription to one room's dirt changes, which Hide gives up.
 */
#include "game/ui/hotel/AutoCleanRoomScreen.h"

#include "engine/content/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/core/SoundEngine.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/reporting/AdvertisingManager.h"
#include "game/reporting/AnalyticsManager.h"

namespace ink {

INK_REGISTER(AutoCleanRoomScreen);

namespace {

void PlayUI(UIClipType clip) {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(clip);
}

int OfferPrice() {
    return HotelRoomsManager::Instance ? HotelRoomsManager::Instance->AutoCleanRoomPremiumCost() : 0;
}

}  // namespace

void AutoCleanRoomScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("premiumText", premiumText)("content", content);
    fields.Operation("OnAdClicked", this, &AutoCleanRoomScreen::OnAdClicked);
    fields.Operation("OnPremiumClicked", this, &AutoCleanRoomScreen::OnPremiumClicked);
}

// The room counts only while it is dirty, so callers need a single null check for both "no room"
// and "nothing to clean".
HotelRoom* AutoCleanRoomScreen::DirtyRoomOfPlayer() {
    HotelRoom* room = HotelRoomsManager::HotelRoomPlayerInside();
    return room && room->IsDirty() ? room : nullptr;
}

void AutoCleanRoomScreen::Show() {
    BaseUIScreen::Show();
    premiumText->SetText("<sprite=1> " + std::to_string(OfferPrice()));
    // The old subscription goes first, so showing the screen again, perhaps in another room,
    // leaves just one room watched.
    StopWatching();
    if (HotelRoom* room = HotelRoomsManager::HotelRoomPlayerInside()) {
        watchedRoom = room;
        room->DirtyChanged.Subscribe(this, &AutoCleanRoomScreen::OnRoomDirtyChanged);
    }
}

void AutoCleanRoomScreen::Hide() {
    StopWatching();
    BaseUIScreen::Hide();
}

// Clearing the reference makes a second call do nothing, which matters because Hide can run more
// than once for one cleaning.
void AutoCleanRoomScreen::StopWatching() {
    if (HotelRoom* room = watchedRoom) room->DirtyChanged.Unsubscribe(this);
    watchedRoom = nullptr;
}

void AutoCleanRoomScreen::OnRoomDirtyChanged() {
    // However the room got clean, by hand, by the maid or by a service, there is nothing left to offer.
    if (HotelRoom* room = watchedRoom; room && !room->IsDirty()) Hide();
}

void AutoCleanRoomScreen::OnAdClicked() {
    if (!DirtyRoomOfPlayer()) return;
    if (AdvertisingManager* ads = AdvertisingManager::Instance)
        ads->ShowReawardedVideo(RewardedType::AUTO_CLEAN_ROOM, 0);
}

// The player may have left or the room may have been cleaned during the video; CleanPlayerRoom
// then returns false without giving experience or reporting.
void AutoCleanRoomScreen::OnAdCompleted() {
    CleanPlayerRoom("AD");
}

void AutoCleanRoomScreen::OnPremiumClicked() {
    GameManager* game = GameManager::Instance;
    if (!game || !DirtyRoomOfPlayer()) return;
    // The price is read before the cleaning and used for both the check and the charge, so the two
    // cannot differ.
    const int price = OfferPrice();
    if (!game->HasEnoughPremium(price)) {
        game->ShowBankTab();
        // After the bank's own sound, which would cut it off.
        PlayUI(UIClipType::WRONG);
        return;
    }
    // The charge follows a successful cleaning, so nothing is taken when no dirty room is found.
    if (CleanPlayerRoom("PREMIUM")) game->DecreasePremium(price);
}

bool AutoCleanRoomScreen::CleanPlayerRoom(std::string_view paidWith) {
    HotelRoom* room = DirtyRoomOfPlayer();
    if (!room) return false;
    // If this raises DirtyChanged, OnRoomDirtyChanged may already hide the screen here. The local
    // pointer keeps the room at hand although watchedRoom is cleared, and the later Hide finds
    // nothing left to unsubscribe.
    room->CleanAllDirtyWithEffects();
    if (GameManager* game = GameManager::Instance) game->AddExp(true);
    Hide();
    PlayUI(UIClipType::NOTIFICATION);
    AnalyticsManager::ReportSingleRoomAutoClean(paidWith);
    return true;
}

}  // namespace ink
