#pragma once

#include <string>

#include "game/core/GameTimeSpan.h"
#include "game/core/ISavable.h"
#include "game/core/Singleton.h"

namespace ink {

class GameDataSO;

enum class DayType { Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };
enum class DayStateType { Day, Night };

/// The game's clock. It runs from the day's start to its end, then stands at night until the next day is asked for.
///
/// Time runs only by day, at `_timeMultiplier` clock seconds for each second of game time. The number keys 1 to 9 and
/// 0 set the game's speed to 1 to 10, a help for trying out the day.
class GameTimeManager final : public Singleton<GameTimeManager>, public ISavable {
public:
    static constexpr int DAY_CYCLE_IN_SECONDS = ink::DAY_CYCLE_IN_SECONDS;

    void Describe(Fields& fields) override;

    /// Day or night began; also raised when the save is loaded.
    static inline Event<DayStateType> e_OnDayStateChanged;
    /// Raised just before and just after the switch to the next day.
    static inline Event<> DayEnd;
    static inline Event<> DayBegin;
    static inline Event<> DayInHalf;
    /// The day's progress from 0 to 1, in every frame of daytime and when the save is loaded.
    Event<float> OnDayTimeChanged;

    /// Seconds of the day.
    float CurrentTime() const { return currentTime; }
    int CurrentDayNumber() const { return currentDayNumber; }
    DayType CurrentDayType() const { return GetDayType(currentDayNumber); }
    DayStateType CurrentDayState() const { return currentDayState; }
    GameTimeSpan Now() const { return {currentDayNumber, currentTime}; }
    /// The moment after so many seconds of daytime on the game's clock; nights do not count.
    GameTimeSpan AddToCurrentGameTime(float seconds) const;

    /// The weekday of a day number: day 0 is a Monday.
    static DayType GetDayType(int day);
    static std::string GetDayLocalized(DayType dayType);
    static std::string GetTimeLocalized(float seconds);

    /// Ends the day at once and starts the next one in the morning.
    void HandleNextDay();
    void SaveData(bool force) override;

private:
    void OnInstanceCreated() override;
    void Update() override;
    void Restore();
    void Advance();
    void RaiseProgress();
    void ChangeDayState(DayStateType state, bool save);
    void ReadSpeedKeys();

    const GameDataSO* _gameData = nullptr;  // the day's start and end; the game manager holds the same asset
    float _timeMultiplier = 1;              // seconds on the clock for each second of play
    float currentTime = 18015;
    int currentDayNumber = 0;
    DayStateType currentDayState = DayStateType::Day;
    float prevSaved = 0;
    bool timeloaded = false;
    bool invokedHalfOfDay = false;
};

}  // namespace ink
