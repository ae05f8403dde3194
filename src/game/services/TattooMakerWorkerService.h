#pragma once

#include "game/services/WorkerService.h"

namespace ink {

/// The tattoo maker, who tattoos the customers waiting in the chairs on its own. Its tattoos are perfect.
class TattooMakerWorkerService final : public WorkerService {
public:
    void Describe(Fields& fields) override;

    /// Seconds of game time a tattoo takes, drawn evenly between the two.
    float MinTime = 10;
    float MaxTime = 20;
    /// Premium currency that finishes the tattoo in hand at once.
    int SpeedUpMakingPremiumPrice = 5;
};

}  // namespace ink
