#pragma once

#include "game/services/WorkerService.h"

namespace ink {

/// The tattoo cleaner, who cleans the dirty chairs of the parlour on its own.
class TattooCleanerWorkerService final : public WorkerService {
public:
    void Describe(Fields& fields) override;

    /// Seconds of game time a cleaning takes, drawn evenly between the two.
    float MinCleaningTime = 10;
    float MaxCleaningTime = 20;
    /// Premium currency that finishes the cleaning in hand at once.
    int SpeedUpCleaningPremiumPrice = 5;
};

}  // namespace ink
