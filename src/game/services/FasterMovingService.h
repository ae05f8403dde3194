#pragma once

#include "game/services/StoreService.h"

namespace ink {

/// The player walks faster while it runs.
class FasterMovingService final : public StoreService {
public:
    bool CanRun() override { return true; }
    void StartService() override;
    void StopService() override;
    void PlayUnlockSequence() override {}
    int GetPrice() override { return Price; }
};

}  // namespace ink
