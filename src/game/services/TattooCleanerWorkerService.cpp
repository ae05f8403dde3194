/*
 * Reads the cleaner's timing and speed-up price on top of the common worker fields and refuses
 * values that make no sense.
 */
#include "game/services/TattooCleanerWorkerService.h"

#include "engine/content/Fields.h"

namespace ink {

INK_REGISTER(TattooCleanerWorkerService);

void TattooCleanerWorkerService::Describe(Fields& fields) {
    WorkerService::Describe(fields);
    fields("MinCleaningTime", MinCleaningTime)("MaxCleaningTime", MaxCleaningTime)("SpeedUpCleaningPremiumPrice",
                                                                                   SpeedUpCleaningPremiumPrice);
    // Negated comparisons make NaN fail too; equal bounds, such as 10 and 10, pass.
    if (!(MinCleaningTime > 0) || !(MaxCleaningTime >= MinCleaningTime))
        fields.Fail("a cleaning must take some seconds, MinCleaningTime first");
    if (SpeedUpCleaningPremiumPrice < 0) fields.Fail("SpeedUpCleaningPremiumPrice must not be negative");
}

}  // namespace ink
