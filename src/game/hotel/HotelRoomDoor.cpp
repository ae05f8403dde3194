/*
 * Runs the signs and the player's access at a guest room's door, and sells an early end to a
 * maid's cleaning. ShowWhileCleaningPlate stores the end time, switches on the per-frame updates
 * and listens for taps; Update then rewrites the clock until HideWhileCleaningPlate clears the
 * flag. A tap opens the shared dialog, whose answer comes back through AnswerSpeedUp.
 * CloseSpeedUpOffer is the common exit for a refusal, an acceptance, the maid finishing and the
 * door's destruction. Plates and labels are optional references: a door that lacks one skips that
 * step.
 */
#include "game/hotel/HotelRoomDoor.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomDoorPlate.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/hotel/RoomPriceLabel.h"
#include "game/player/InteractableListener.h"
#include "game/reporting/AnalyticsManager.h"
#include "game/services/MaidWorkerService.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(HotelRoomDoor);

void HotelRoomDoor::Describe(Fields& fields) {
    Door::Describe(fields);
    fields("doorNumberPlatePoint", doorNumberPlatePoint)("occupiedPlate", occupiedPlate);
    fields("occupiedPlateText", occupiedPlateText)("dirtyPlate", dirtyPlate);
    fields("whileCleaningInteractionListener", whileCleaningInteractionListener);
    fields("whileCleaningPlate", whileCleaningPlate)("whileCleaningText", whileCleaningText);
    fields("RoomPriceLabel", roomPriceLabel)("canPlayerInteract", canPlayerInteract);
}

void HotelRoomDoor::Init(HotelRoom& room) {
    hotelRoom = &room;
}

void HotelRoomDoor::SpawnRoomNumberPlate(int roomNumber) {
    if (!doorNumberPlatePoint) return;
    const HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    const Template* plate = hotel ? hotel->RoomNumberPlatePrefab() : nullptr;
    // Without a template the method returns before it touches the old plates, so a number that is
    // already up stays.
    if (!plate) {
        Log::Warning("room {}: no number plate template to put up", roomNumber);
        return;
    }
    // The plate that stands there already goes at once out of sight, and out of the scene at the frame's end.
    for (HotelRoomDoorPlate* old :
         doorNumberPlatePoint->object().GetComponentsInChildren<HotelRoomDoorPlate>(Inactive::Include)) {
        old->object().SetActive(false);
        Destroy(old->object());
    }
    // The new plate comes after the clean-up: created earlier, it could be found by the search
    // above and removed with the old ones.
    SceneObject& spawned = Instantiate(*plate, doorNumberPlatePoint.get());
    spawned.transform().SetLocalPosition(Vec3{0});
    if (WorldLabel* number = spawned.GetComponentInChildren<WorldLabel>()) number->SetText(std::to_string(roomNumber));
}

void HotelRoomDoor::OnInteractionAction(InteractionSystem& sourceContext) {
    // CanBeInteracted asks the same flag, but this check also covers a caller that starts the
    // action without asking first.
    if (canPlayerInteract) Door::OnInteractionAction(sourceContext);
}

bool HotelRoomDoor::CanBeInteracted(InteractionSystem& sourceContext) {
    return Door::CanBeInteracted(sourceContext) && canPlayerInteract;
}

void HotelRoomDoor::Update() {
    // HideWhileCleaningPlate only clears the flag; the next Update notices it here and switches
    // the updates off. ShowWhileCleaningPlate switches them on again.
    if (!updateCleaningLabel) {
        SetUpdating(false);
        return;
    }
    // The timer only paces the redraw. A frame that takes it from 0.01 to -0.02 redraws and sets
    // it back to 1; the lost 0.02 s never adds up in the clock, because the text is computed from
    // endCleaningTime each time.
    timer -= Time::Delta();
    if (timer < 0) {
        timer = 1;
        UpdateWhileCleaningText();
    }
}

void HotelRoomDoor::SetDirtyPlaceActive(bool value) {
    if (dirtyPlate) dirtyPlate->object().SetActive(value);
}

void HotelRoomDoor::ShowOccupiedPlate(const std::string& text) {
    if (occupiedPlate) occupiedPlate->object().SetActive(true);
    SetOccupiedPlateText(text);
}

void HotelRoomDoor::HideOccupiedPlate() {
    if (occupiedPlate) occupiedPlate->object().SetActive(false);
    SetOccupiedPlateText("");
}

void HotelRoomDoor::SetOccupiedPlateText(const std::string& text) {
    if (occupiedPlateText) occupiedPlateText->SetText(text);
}

// May be called again while a countdown runs: the new key and end time replace the old ones and
// show at once.
void HotelRoomDoor::ShowWhileCleaningPlate(const std::string& textKey, float cleaningEnd) {
    whileCleaningKey = textKey;
    endCleaningTime = cleaningEnd;
    timer = 1;
    updateCleaningLabel = true;
    SetUpdating(true);
    SetDirtyPlaceActive(false);
    if (whileCleaningPlate) whileCleaningPlate->object().SetActive(true);
    // The first text is written here, since Update would leave the plate with its previous text
    // for about a second.
    UpdateWhileCleaningText();
    if (whileCleaningInteractionListener) {
        whileCleaningInteractionListener->SetDefaultAction(ActionType::USE);
        // Unsubscribing first keeps a single subscription however often the plate is shown.
        whileCleaningInteractionListener->OnInteractionActionEvent.Unsubscribe(this);
        whileCleaningInteractionListener->OnInteractionActionEvent.Subscribe(
            this, &HotelRoomDoor::OnWhileCleaningPlateTapped);
    }
}

// Leaves an open speed-up offer alone: that one closes through the player's answer,
// RoomCleanedByWorker or OnDestroy.
void HotelRoomDoor::HideWhileCleaningPlate() {
    if (whileCleaningInteractionListener) whileCleaningInteractionListener->OnInteractionActionEvent.Unsubscribe(this);
    updateCleaningLabel = false;
    if (whileCleaningPlate) whileCleaningPlate->object().SetActive(false);
}

void HotelRoomDoor::UpdateWhileCleaningText() {
    if (!whileCleaningText) return;
    // Whole seconds left, as a clock that stops at zero. The time is taken to the millisecond first, so that 125 s
    // left read 02:05 even when the float subtraction lands a hair below.
    const double milliseconds = std::round(static_cast<double>(endCleaningTime - Time::Now()) * 1000.0);
    // An end time already past gives zero: 0.4 s overdue is -400 ms, which floor turns into -1 and
    // max lifts to 0. With 59.6 s left the clock reads 00:59.
    const int left = std::max(0, static_cast<int>(std::floor(milliseconds / 1000.0)));
    const std::string clock = fmt::format("{:02}:{:02}", left / 60 % 60, left % 60);
    whileCleaningText->SetText(LocalizationManager::GetLocalizedString(whileCleaningKey) + ": " + clock);
}

// The speed-up offer

namespace {

void PlayUIClip(UIClipType clip) {
    if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(clip);
}

AcceptOrRejectGenericDialog* Dialog() {
    GameManager* game = GameManager::Instance;
    MainUIManager* screens = game ? game->mainUIManager.get() : nullptr;
    return screens ? screens->AcceptOrRejectDialog.get() : nullptr;
}

}  // namespace

void HotelRoomDoor::OnWhileCleaningPlateTapped() {
    HotelRoom* room = hotelRoom;
    AcceptOrRejectGenericDialog* dialog = Dialog();
    if (!room || !dialog) return;
    // The maid may finish while the player thinks it over: then the offer goes.
    room->RoomCleanedByWorker.Unsubscribe(this, &HotelRoomDoor::OnRoomCleanedByWorker);
    // Paired with the unsubscribe above, so that repeated taps leave one listener.
    room->RoomCleanedByWorker.Subscribe(this, &HotelRoomDoor::OnRoomCleanedByWorker);
    const std::string price =
        fmt::format("<color=yellow>{}</color><sprite=1>", MaidWorkerService::SpeedUpRoomCleaningPremiumValue);
    AcceptOrRejectGenericDialog::Context context;
    context.Message = LocalizationManager::GetLocalizedStringParams("UI_SPEED_UP_CLEANING", {price});
    // The dialog can hold these callbacks longer than the door lives, so they keep a Ref and test
    // it before the call.
    context.OnAccept = [door = Ref(this)] {
        if (door) door->AnswerSpeedUp(true);
    };
    context.OnReject = [door = Ref(this)] {
        if (door) door->AnswerSpeedUp(false);
    };
    // Kept before the context is moved into the dialog: CloseSpeedUpOffer compares it with the
    // dialog's message to tell whether this offer is still the one on show.
    speedUpMessage = context.Message;
    dialog->SetContext(std::move(context));
    dialog->Show();
    offeringSpeedUp = true;
}

// Settles the offer. The balance is checked at the answer and not at the tap, so premium currency
// gained or spent while the dialog was open counts.
void HotelRoomDoor::AnswerSpeedUp(bool accept) {
    if (!accept) {
        CloseSpeedUpOffer();
        return;
    }
    // The door stops listening before it has the room cleaned, so a RoomCleanedByWorker raised
    // from here on does not reach it.
    if (HotelRoom* room = hotelRoom) room->RoomCleanedByWorker.Unsubscribe(this);
    GameManager* game = GameManager::Instance;
    if (!game) {
        CloseSpeedUpOffer();
        return;
    }
    constexpr int price = MaidWorkerService::SpeedUpRoomCleaningPremiumValue;
    if (game->HasEnoughPremium(price)) {
        if (HotelRoom* room = hotelRoom) {
            room->CleanAllDirty();
            room->RoomCleanedByInstantService.Raise();
        }
        PlayUIClip(UIClipType::COMPLETED);
        CloseSpeedUpOffer();
        game->DecreasePremium(price);
        AnalyticsManager::ReportMaidRoomCleanSpeedUp();
    } else {
        CloseSpeedUpOffer();
        game->ShowBankTab();
        // After the bank's own sound, which would cut it off.
        PlayUIClip(UIClipType::WRONG);
    }
}

void HotelRoomDoor::OnRoomCleanedByWorker() {
    CloseSpeedUpOffer();
}

void HotelRoomDoor::CloseSpeedUpOffer() {
    if (HotelRoom* room = hotelRoom) room->RoomCleanedByWorker.Unsubscribe(this);
    // A repeated call ends here, as when OnDestroy follows an answered offer. The flag falls
    // before Hide, so a call that came back into this method from there would end here too.
    if (!offeringSpeedUp) return;
    offeringSpeedUp = false;
    // The dialog is shared: when another question has taken it over meanwhile, that one stays.
    AcceptOrRejectGenericDialog* dialog = Dialog();
    if (dialog && dialog->IsVisible() && dialog->GetContext().Message == speedUpMessage) dialog->Hide();
}

void HotelRoomDoor::OnDestroy() {
    // A dialog left open would outlast the door, and its buttons would then do nothing for the
    // room.
    CloseSpeedUpOffer();
}

}  // namespace ink
