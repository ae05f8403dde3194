#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/interaction/Interactable.h"

namespace ink {

class HotelRoom;
class WorldLabel;

/// The sign by a guest room's door that shows the room's rent per hour. A tap opens the room's price editor. Until
/// a room is bound to it, it reads "-" and takes no taps.
class RoomPriceLabel final : public Interactable {
public:
    void Describe(Fields& fields) override;

    /// Binds the sign to the room: it shows the room's price now and whenever the room's profit changes.
    void Init(HotelRoom& room);
    HotelRoom* GetHotelRoom() const { return hotelRoom; }
    /// Shows the room's price per hour.
    void UpdatePrice();
    /// "$" and the value with two decimals, or "-" for a value of 0 or less.
    void UpdatePrice(float value);
    /// What the sign reads.
    const std::string& Text() const;

    void OnInteractionAction(InteractionSystem& sourceContext) override;
    /// Only with a room.
    bool CanBeInteracted(InteractionSystem& sourceContext) override;

    /// A sign was tapped, with its room.
    static inline Event<HotelRoom*> OnInteraction;

    Ref<WorldLabel> Price;

protected:
    void OnCreate() override;

private:
    void OnProfitChanged();

    Ref<HotelRoom> hotelRoom;
};

}  // namespace ink
