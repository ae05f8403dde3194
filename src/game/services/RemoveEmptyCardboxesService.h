#pragma once

#include "game/services/StoreService.h"

namespace ink {

/// Throws every empty loose box away at once.
class RemoveEmptyCardboxesService final : public StoreService {
public:
    /// Some box could be thrown away.
    bool CanRun() override;
    void StartService() override;
    void StopService() override {}
    void PlayUnlockSequence() override {}
    int GetPrice() override { return Price; }
};

}  // namespace ink
