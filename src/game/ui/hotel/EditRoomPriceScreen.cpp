/*
 * Lets the player choose a rent multiplier for one room with a slider or step buttons, and shows
 * the resulting rent and its premium cost. Init must run first: it takes the limits from the rent
 * manager and the current multiplier from the room. Every slider change passes through
 * ValueChangeCheck, which recomputes the cost and redraws. The room itself changes only in
 * ConfirmPrice, so cancelling has nothing to undo.
 */
#include "game/ui/hotel/EditRoomPriceScreen.h"

#include <algorithm>
#include <string>

#include "engine/content/Fields.h"
#include "engine/text/Numbers.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsRentManager.h"

namespace ink {

INK_REGISTER(EditRoomPriceScreen);

namespace {

void PlayUI(UIClipType clip) {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(clip);
}

}  // namespace

void EditRoomPriceScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("RoomName", RoomName).Required("RentPrice", RentPrice).Required("PremiumPrice", PremiumPrice);
    fields.Required("Slider", Slider);
    fields.Operation("ConfirmPrice", this, &EditRoomPriceScreen::ConfirmPrice);
    fields.Operation("Cancel", this, &EditRoomPriceScreen::Cancel);
    fields.Operation("OnIncreaseClick", this, &EditRoomPriceScreen::OnIncreaseClick);
    fields.Operation("OnDecreaseClick", this, &EditRoomPriceScreen::OnDecreaseClick);
}

void EditRoomPriceScreen::OnStart() {
    Listen();
}

// Both OnStart and Init call this, in whichever order they come; the flag keeps the slider to one
// handler.
void EditRoomPriceScreen::Listen() {
    if (listening) return;
    listening = true;
    Slider->onValueChanged.Subscribe(this, [this] { ValueChangeCheck(); });
}

void EditRoomPriceScreen::Init(HotelRoom& room) {
    Listen();
    editedHotelRoom = &room;
    // Room ids count from 0 and the title from 1, so id 0 is shown as number 1.
    RoomName->SetText(LocalizationManager::GetLocalizedString("UI_ROOM") + " " +
                      LocalizationManager::GetLocalizedString("UI_NUMBER_SHORTCUT") + " " +
                      std::to_string(room.Id() + 1));
    if (const HotelRoomsRentManager* rents = HotelRoomsRentManager::Instance) {
        minValue = rents->MinRoomRentPriceMultiplier;
        thresholdValue = rents->RoomRentPriceMultiplierStartPremium;
        maxValue = rents->MaxRoomRentPriceMultiplier;
        maxPremiumCost = rents->ChangeRoomPriceMultiplierMaxPremiumCost;
    }
    // Both values are set before the slider is touched, because its change handler computes the
    // cost from them. lastValue then stays at the room's multiplier from this moment for as long
    // as the edit goes on.
    lastValue = value = room.RentPriceMultiplier();
    premiumValue = CalculatePremiumCost();
    UpdateSlider(value);
    Render();
}

int EditRoomPriceScreen::PremiumCost(float chosen, float last, float threshold, float highest, int maxCost) {
    if (chosen <= threshold || chosen <= last) return 0;
    const float cost = (chosen - threshold) / (highest - threshold) * static_cast<float>(maxCost) + 1;
    return static_cast<int>(std::clamp(cost, 1.0f, static_cast<float>(maxCost)));
}

int EditRoomPriceScreen::CalculatePremiumCost() const {
    return PremiumCost(value, lastValue, thresholdValue, maxValue, maxPremiumCost);
}

void EditRoomPriceScreen::Render() {
    // Without a room the rent stays at 0 and reads "$ 0.00". The invariant culture keeps the
    // decimal point the same in every language.
    float perHour = 0;
    float dirtPenalty = 0;
    if (HotelRoom* room = editedHotelRoom) room->GetRentPrice(1, value, perHour, dirtPenalty);
    RentPrice->SetText("$ " + FormatNumber(perHour, "0.00", Culture::Invariant));
    PremiumPrice->SetText("<sprite index=1> " + std::to_string(premiumValue));
}

void EditRoomPriceScreen::UpdateSlider(float val) {
    // The range is set before the value, so the value meets the current limits and not those of an
    // earlier room. As val is a copy, a handler that rewrites value in between does not alter it.
    Slider->SetRange(minValue, maxValue);
    Slider->SetValue(val);
}

void EditRoomPriceScreen::ValueChangeCheck() {
    if (!editedHotelRoom) return;
    value = Slider->Value();
    premiumValue = CalculatePremiumCost();
    Render();
}

void EditRoomPriceScreen::OnIncreaseClick() {
    UpdateSlider(value + multiplierStep);
    // The value is read back from the slider, so what the slider holds counts, not the plain sum.
    // The direct call also refreshes the prices if the slider raised no change.
    ValueChangeCheck();
}

void EditRoomPriceScreen::OnDecreaseClick() {
    UpdateSlider(value - multiplierStep);
    ValueChangeCheck();
}

void EditRoomPriceScreen::ConfirmPrice() {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    // A cost of 0 skips the balance check. When the balance is short, the player goes to the bank
    // with neither the currency nor the room's multiplier changed.
    if (premiumValue != 0 && !game->HasEnoughPremium(premiumValue)) {
        game->ShowInGame();
        game->ShowBankTab();
        // After the bank's own sound, which would cut it off.
        PlayUI(UIClipType::WRONG);
        return;
    }
    if (HotelRoom* room = editedHotelRoom) {
        if (premiumValue > 0) game->DecreasePremium(premiumValue);
        room->SetRentPriceMultiplier(value);
    }
    game->ShowInGame();
    PlayUI(UIClipType::COMPLETED);
    OnConfirmPrice.Raise();
}

void EditRoomPriceScreen::Cancel() {
    if (GameManager::Instance) GameManager::Instance->ShowInGame();
}

}  // namespace ink
