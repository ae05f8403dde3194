#pragma once

#include "engine/scene/Component.h"

namespace ink {

class Label;
enum class DayType;

/// The weekday and the time on the game's clock. The time is rewritten whenever the clock has moved a second.
class CalendarView final : public Component {
public:
    void Describe(Fields& fields) override;

    /// "DAY_1" for Monday to "DAY_7" for Sunday, in the player's language and in capitals.
    static std::string DayText(DayType day);

private:
    void OnStart() override;
    void Update() override;
    Routine Begin();
    void WriteHour();
    void WriteDay();

    Ref<Label> dayLabel;
    Ref<Label> hourLabel;
    float prevTime = -1;  // seconds of the day at the last update
    DayType dayType{};
};

}  // namespace ink
