/*
 * Writes the clock's time and weekday into two labels. OnStart runs Begin, which takes the current
 * weekday, subscribes to the clock and waits for the texts before it writes the day. Update then
 * compares the clock with the values last seen and rewrites a label when its value has moved.
 */
#include "game/ui/CalendarView.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/scene/World.h"
#include "engine/tasks/Routine.h"
#include "engine/text/Localization.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Label.h"
#include "game/core/GameTimeManager.h"
#include "game/core/Utils.h"

namespace ink {

INK_REGISTER(CalendarView);

void CalendarView::Describe(Fields& fields) {
    fields.Required("dayLabel", dayLabel).Required("hourLabel", hourLabel);
}

std::string CalendarView::DayText(DayType day) {
    // The keys count from 1 and the enum from 0, so the value 0 looks up "DAY_1".
    return ToUpper(Service<Localization>().Get("DAY_" + std::to_string(static_cast<int>(day) + 1)));
}

void CalendarView::OnStart() {
    StartRoutine(Begin());
}

Routine CalendarView::Begin() {
    if (GameTimeManager::Instance) dayType = GameTimeManager::Instance->CurrentDayType();
    GameTimeManager::e_OnDayStateChanged.Subscribe(this, &CalendarView::WriteHour);
    co_await Service<Localization>().WhenReady();
    Service<Localization>().LocaleChanged.Subscribe(this, &CalendarView::WriteDay);
    WriteDay();
}

void CalendarView::Update() {
    GameTimeManager* clock = GameTimeManager::Instance;
    if (!clock) return;
    // The absolute difference also catches a clock that jumps back, say from 80000 to 0. With
    // prevTime at -1, a first reading of 0 already differs by 1 and is written.
    if (std::abs(clock->CurrentTime() - prevTime) >= 1) {
        prevTime = clock->CurrentTime();
        WriteHour();
    }
    if (clock->CurrentDayType() != dayType) {
        dayType = clock->CurrentDayType();
        WriteDay();
    }
}

void CalendarView::WriteHour() {
    if (GameTimeManager::Instance) hourLabel->SetText(Utils::GetHourTime(GameTimeManager::Instance->CurrentTime()));
}

void CalendarView::WriteDay() {
    dayLabel->SetText(DayText(dayType));
}

}  // namespace ink
