#pragma once

#include "engine/content/Content.h"

namespace ink {

/// When the working day starts and ends, in seconds of the day.
struct DayTimes {
    float start = 0;
    float end = 0;
};

/// The design data of the game's clock.
class GameDataSO final : public Asset {
public:
    void Describe(Fields& fields) override;

    DayTimes GetDayTimesData() const { return {_dayStartTime, _dayEndTime}; }

private:
    float _dayStartTime = 0;
    float _dayEndTime = 0;
};

}  // namespace ink
