#pragma once

#include "game/services/StoreService.h"

namespace ink {

/// Cleans every free dirty hotel room at once, for the service's price per room. A room a maid is cleaning is
/// cleaned too, and she walks out of it.
class CleanAllRoomsService final : public StoreService {
public:
    /// Some room is free of guests and dirty.
    bool CanRun() override;
    void StartService() override;
    void StopService() override {}
    void PlayUnlockSequence() override {}
    /// The price times the free dirty rooms, never less than the price itself.
    int GetPrice() override;
    /// Follows how dirty the hotel is, so that the rows showing the service show its price now.
    void Connect() override;
    void Disconnect() override;

    /// Writes the current price into every row that shows the service.
    void RefreshViews();
};

}  // namespace ink
