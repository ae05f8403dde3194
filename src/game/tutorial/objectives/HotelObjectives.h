#pragma once

#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

class HotelRoom;
class HotelUpgradeData;

// Steps in the hotel wing. A step about one room finds it by its id as it becomes current; with no such room it
// shows nothing and never completes.

/// A step that waits for a room price to be confirmed in the room price editor.
class AcceptEditRoomPrice final : public ListeningObjective {
public:
    void SetActive() override;
};

/// A step that waits for any hotel upgrade to be bought. With `checkIfAlreadyOwn` an owned `hotelUpgrade` passes it.
class BuyHotelUpgrade final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;

    const HotelUpgradeData* hotelUpgrade = nullptr;
    bool checkIfAlreadyOwn = false;
};

/// A step that waits until one room is clean.
class CleanRoom final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    void HandleDone() override;

    int roomId = 0;

private:
    void OnDirtyChanged();

    Ref<HotelRoom> hotelRoom;
};

/// A step that waits for the player to walk into one room, with an arrow by its door.
class EnterRoom final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    void HandleDone() override;

    int roomId = 0;
    StepArrow arrow;
};

/// A step that waits for a tap on one room's price sign, with an arrow over it.
class InteractWithRoomPriceLabel final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    void HandleDone() override;

    int roomId = 0;
    StepArrow arrow;

private:
    void OnInteraction(HotelRoom* room);
};

}  // namespace ink
