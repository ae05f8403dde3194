/*
 * Moves the clock through the working day and tells listeners about it. Nothing advances until the
 * save's load event has run Restore, which sets time, day number and state; from then on Update
 * adds time in each daytime frame. Reaching the day's end switches to night, where the clock
 * stands until HandleNextDay is called. State changes go through ChangeDayState, so listeners hear
 * of them before the save is written.
 */
#include "game/core/GameTimeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "game/core/GameDataSO.h"
#include "game/core/LocalizationManager.h"
#include "game/core/Utils.h"
#include "game/save/DataSaver.h"

namespace ink {

INK_REGISTER(GameTimeManager);

namespace {
/// Seconds of the clock that pass between two updates of the clock in the save.
constexpr float saveInterval = 1200;
constexpr int daysInWeek = 7;
/// More days than anyone plays, and far enough from the end of the numbers that counting on stays safe.
constexpr int mostDays = 1'000'000'000;
}  // namespace

void GameTimeManager::Describe(Fields& fields) {
    fields.Required("_gameData", _gameData)("_timeMultiplier", _timeMultiplier);
    // Written as a negated test so that NaN is refused along with zero and negative values.
    if (!(_timeMultiplier > 0)) fields.Fail("the clock must run forwards");
}

void GameTimeManager::OnInstanceCreated() {
    DataSaver::OnDataLoaded.Subscribe(this, &GameTimeManager::Restore);
}

DayType GameTimeManager::GetDayType(int day) {
    // The second remainder keeps negative days in range: -1 gives -1, then 6, a Sunday.
    return static_cast<DayType>((day % daysInWeek + daysInWeek) % daysInWeek);
}

std::string GameTimeManager::GetDayLocalized(DayType dayType) {
    return LocalizationManager::GetLocalizedString("DAY_" + std::to_string(static_cast<int>(dayType) + 1));
}

std::string GameTimeManager::GetTimeLocalized(float seconds) {
    return Utils::GetHourTime(seconds);
}

void GameTimeManager::Restore() {
    const DayTimes day = _gameData->GetDayTimesData();
    const float saved = DataSaver::Instance->GetDayTime();
    // The clock only ever stands within the working day; a damaged file's time that is none restarts the morning.
    currentTime = std::isfinite(saved) ? std::clamp(saved, day.start, day.end) : day.start;
    Log::Info("Set time: {}", currentTime);
    currentDayNumber = std::clamp(DataSaver::Instance->GetDayNumber(), 0, mostDays);
    // Clamping turns a saved time past the end into the end itself, which counts as night. Nothing
    // is saved here, since the values have just come from the save.
    ChangeDayState(currentTime < day.end ? DayStateType::Day : DayStateType::Night, false);
    RaiseProgress();
    timeloaded = true;
    prevSaved = currentTime;
}

void GameTimeManager::Update() {
    if (timeloaded && currentDayState == DayStateType::Day) Advance();
    ReadSpeedKeys();
}

void GameTimeManager::Advance() {
    const DayTimes day = _gameData->GetDayTimesData();
    currentTime += _timeMultiplier * Time::Delta();
    // The absolute difference matters after a new day, when the clock has jumped back to morning
    // and lies far below prevSaved.
    if (std::abs(currentTime - prevSaved) >= saveInterval) {
        prevSaved = currentTime;
        SaveData(false);
    }
    RaiseProgress();
    if (!invokedHalfOfDay && currentTime > (day.start + day.end) / 2) {
        invokedHalfOfDay = true;
        DayInHalf.Raise();
    }
    if (currentTime >= day.end) {
        currentTime = day.end;
        ChangeDayState(DayStateType::Night, true);
    }
}

void GameTimeManager::ReadSpeedKeys() {
    const Input& input = Service<Input>();
    for (int key = 0; key <= 9; ++key) {
        if (input.WasKeyPressed(std::to_string(key))) Time::SetScale(key == 0 ? 10.0f : float(key));
    }
}

void GameTimeManager::RaiseProgress() {
    const DayTimes day = _gameData->GetDayTimesData();
    OnDayTimeChanged.Raise((currentTime - day.start) / (day.end - day.start));
}

void GameTimeManager::ChangeDayState(DayStateType state, bool save) {
    Log::Info("Changing state : {}", EnumName(state));
    currentDayState = state;
    e_OnDayStateChanged.Raise(state);
    if (save) SaveData(true);
}

void GameTimeManager::HandleNextDay() {
    // Listeners of DayEnd still see the old day number and time; those of DayBegin see the new
    // ones, already saved.
    DayEnd.Raise();
    ++currentDayNumber;
    currentTime = _gameData->GetDayTimesData().start;
    ChangeDayState(DayStateType::Day, true);
    DayBegin.Raise();
    invokedHalfOfDay = false;
}

// Without `force` the values are only handed to the saver; with it the saver is also told to save.
void GameTimeManager::SaveData(bool force) {
    DataSaver& saver = *DataSaver::Instance;
    saver.SetDayTime(currentTime);
    saver.SetDayNumber(currentDayNumber);
    if (force) saver.SaveData();
}

GameTimeSpan GameTimeManager::AddToCurrentGameTime(float seconds) const {
    const DayTimes day = _gameData->GetDayTimesData();
    const double dayLength = double(day.end) - day.start;
    if (!std::isfinite(seconds)) return Now();
    int dayNumber = currentDayNumber;
    if (currentTime + seconds < day.end) return {dayNumber, currentTime + seconds};
    // The rest of today, then whole days of daytime; nights do not count.
    double left = double(seconds) - (double(day.end) - currentTime);
    // With a day from 28800 to 72000 and the clock at 64800 on day 0, adding 54000 uses up 7200
    // today and leaves 46800. That is one whole day of 43200 and 3600 more, so the result is day 2
    // at 32400.
    ++dayNumber;
    // The float sum above can round up to the day's end while the exact remainder is just below
    // zero; floor would then give -1 whole days.
    if (left <= 0) return {dayNumber, day.start};
    const double wholeDays = std::floor(left / dayLength);
    left -= wholeDays * dayLength;
    // The cap keeps the day number from overflowing.
    dayNumber += static_cast<int>(std::min(wholeDays, double(std::numeric_limits<int>::max() - dayNumber)));
    return {dayNumber, static_cast<float>(day.start + left)};
}

}  // namespace ink
