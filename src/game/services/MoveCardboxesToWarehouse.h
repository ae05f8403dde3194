#pragma once

#include "game/services/StoreService.h"

namespace ink {

class CardboxGeneral;

/// Takes every loose box that holds something into the warehouse stock at once.
class MoveCardboxesToWarehouse final : public StoreService {
public:
    /// Some box would go.
    bool CanRun() override;
    void StartService() override;
    void StopService() override {}
    void PlayUnlockSequence() override {}
    int GetPrice() override { return Price; }

private:
    /// Not carried, not already on its way out, and holding what the warehouse can count.
    static bool Qualifies(CardboxGeneral& box);
};

}  // namespace ink
