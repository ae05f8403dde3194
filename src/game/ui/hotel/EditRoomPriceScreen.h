#pragma once

#include "engine/base/Event.h"
#include "game/ui/BaseUIScreen.h"

namespace ink {

class HotelRoom;
class Label;
class Slider;

/// The rent editor of one hotel room. Its slider sets the room's price multiplier between the rent manager's lowest
/// and highest; it shows the rent per hour at the chosen multiplier and the premium surcharge of raising it above the
/// free threshold. Lowering the multiplier, raising it up to the threshold, or going back to a multiplier that was
/// already paid for, costs nothing. The editor replaces the overlay while it is open and returns to it on confirming.
class EditRoomPriceScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    /// Opens the editor on the room's current multiplier.
    void Init(HotelRoom& room);
    /// Charges the surcharge and stores the multiplier, or sends the player to the bank when premium is short.
    void ConfirmPrice();
    /// Leaves the multiplier as it was.
    void Cancel();
    void OnIncreaseClick();
    void OnDecreaseClick();
    /// The surcharge of the chosen multiplier: nothing up to the threshold or the room's own multiplier, then 1 up
    /// to the maximum surcharge at the highest multiplier.
    int CalculatePremiumCost() const;
    /// The surcharge of moving a room from `last` to `chosen`: nothing up to `threshold` or `last`, else the share
    /// of the way from `threshold` to `highest` times `maxCost`, plus 1, between 1 and `maxCost`, whole units down.
    static int PremiumCost(float chosen, float last, float threshold, float highest, int maxCost);
    /// Writes the rent per hour and the surcharge of the chosen multiplier.
    void Render();
    /// Puts the slider between the lowest and the highest multiplier, at this one.
    void UpdateSlider(float val);
    /// The slider moved.
    void ValueChangeCheck();

    HotelRoom* EditedRoom() const { return editedHotelRoom.get(); }
    float Value() const { return value; }
    int PremiumValue() const { return premiumValue; }

    /// A multiplier was confirmed.
    static inline Event<> OnConfirmPrice;

    /// One step of the plus and minus buttons.
    static constexpr float multiplierStep = 0.01f;

private:
    void OnStart() override;
    /// Subscribes to the slider once, when the screen starts or is first filled.
    void Listen();

    Ref<Label> RoomName;
    Ref<Label> RentPrice;
    Ref<Label> PremiumPrice;
    Ref<ink::Slider> Slider;
    float value = 1;
    float minValue = 1;
    float thresholdValue = 1.05f;
    float maxValue = 1.1f;
    float lastValue = 1;
    int maxPremiumCost = 5;
    int premiumValue = 0;
    Ref<HotelRoom> editedHotelRoom;
    bool listening = false;
};

}  // namespace ink
