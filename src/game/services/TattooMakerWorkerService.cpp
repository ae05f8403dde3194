/*
 * Adds the tattoo time range and speed-up price to the common worker fields and checks their
 * values.
 */
#include "game/services/TattooMakerWorkerService.h"

#include "engine/content/Fields.h"

namespace ink {

INK_REGISTER(TattooMakerWorkerService);

void TattooMakerWorkerService::Describe(Fields& fields) {
    WorkerService::Describe(fields);
    fields("MinTime", MinTime)("MaxTime", MaxTime)("SpeedUpMakingPremiumPrice", SpeedUpMakingPremiumPrice);
    // The negated form makes NaN fail as well.
    if (!(MinTime > 0) || !(MaxTime >= MinTime)) fields.Fail("a tattoo must take some seconds, MinTime first");
    if (SpeedUpMakingPremiumPrice < 0) fields.Fail("SpeedUpMakingPremiumPrice must not be negative");
}

}  // namespace ink
