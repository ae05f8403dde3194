#include "game/core/GameDataSO.h"

#include "engine/content/Fields.h"
#include "game/core/GameTimeSpan.h"

namespace ink {

INK_REGISTER(GameDataSO);

void GameDataSO::Describe(Fields& fields) {
    fields("_dayStartTime", _dayStartTime)("_dayEndTime", _dayEndTime);
    // The clock divides by the length of the day and stands still at its end, so the day must have a length.
    if (!(_dayStartTime >= 0 && _dayStartTime < _dayEndTime && _dayEndTime <= DAY_CYCLE_IN_SECONDS)) {
        fields.Fail("the day must start before it ends, both within 0 to 86400 seconds");
    }
}

}  // namespace ink
