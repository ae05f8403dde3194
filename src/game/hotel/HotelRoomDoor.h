#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/hotel/Door.h"

namespace ink {

class HotelRoom;
class InteractableListener;
class RoomPriceLabel;
class Transform;
class WorldLabel;

/// A guest room's entrance door, with the signs beside it on the corridor side: the room's number plate, the plate
/// that says the room is taken (and until when), the dirty plate, the plate that counts down a maid's cleaning, and
/// the price sign.
///
/// It swings as any door, but only while the room lets the player in (`canPlayerInteract`): a locked room, or one
/// whose guest is inside, keeps its entrance shut. While a maid cleans the room, a tap on the countdown plate offers
/// to finish her work at once for premium currency.
///
/// The room sets the door up: it gives the door its room (`hotelRoom`) and says whether the player may open it
/// (`canPlayerInteract`), directly or through `Init` and `SetInteractableForPlayer`.
class HotelRoomDoor final : public Door {
public:
    void Describe(Fields& fields) override;

    /// Remembers the room.
    void Init(HotelRoom& room);
    void SetInteractableForPlayer(bool value) { canPlayerInteract = value; }
    bool CanPlayerInteract() const { return canPlayerInteract; }
    HotelRoom* GetHotelRoom() const { return hotelRoom; }

    /// Puts the hotel's number plate template on `doorNumberPlatePoint`, in place of any plate already there, with
    /// the number written as plain digits.
    void SpawnRoomNumberPlate(int roomNumber);
    /// Shows or hides the dirty plate.
    void SetDirtyPlaceActive(bool value);
    void ShowOccupiedPlate(const std::string& text);
    /// Hides the occupied plate and empties its text.
    void HideOccupiedPlate();
    void SetOccupiedPlateText(const std::string& text);

    /// A maid cleans the room until `endCleaningTime` (engine time, seconds): the dirty plate gives way to the
    /// countdown plate, whose text is the key's, ": " and the time left as "mm:ss", rewritten once a second. A tap on
    /// the plate offers the speed-up.
    void ShowWhileCleaningPlate(const std::string& textKey, float endCleaningTime);
    /// The countdown ends: the plate hides and stops listening to taps.
    void HideWhileCleaningPlate();
    void UpdateWhileCleaningText();
    bool IsUpdatingCleaningLabel() const { return updateCleaningLabel; }

    /// The room's price sign.
    ink::RoomPriceLabel* RoomPriceLabel() const { return roomPriceLabel; }

    /// Swings only while the room lets the player in.
    void OnInteractionAction(InteractionSystem& sourceContext) override;
    /// As a door's, and only while the room lets the player in.
    bool CanBeInteracted(InteractionSystem& sourceContext) override;

    /// Set by the room.
    Ref<HotelRoom> hotelRoom;
    /// Whether the player may open the door; set by the room.
    bool canPlayerInteract = true;

protected:
    void OnDestroy() override;
    /// Counts the countdown's seconds; a room door times no long press.
    void Update() override;

private:
    /// A tap on the countdown plate: the speed-up offer.
    void OnWhileCleaningPlateTapped();
    void OnRoomCleanedByWorker();
    void AnswerSpeedUp(bool accept);
    /// Stops listening for the maid and hides the offer.
    void CloseSpeedUpOffer();

    Ref<Transform> doorNumberPlatePoint;
    Ref<Transform> occupiedPlate;
    Ref<WorldLabel> occupiedPlateText;
    Ref<Transform> dirtyPlate;
    Ref<InteractableListener> whileCleaningInteractionListener;
    Ref<Transform> whileCleaningPlate;
    Ref<WorldLabel> whileCleaningText;
    Ref<ink::RoomPriceLabel> roomPriceLabel;
    bool updateCleaningLabel = false;
    std::string whileCleaningKey;
    float endCleaningTime = 0;  // engine time, seconds
    float timer = 0;
    bool offeringSpeedUp = false;
    std::string speedUpMessage;
};

}  // namespace ink
