#pragma once

#include "game/core/Singleton.h"

namespace ink {

/// Asks the player for a store rating through the store's review flow, at most three times for each save and never
/// in the first seconds after the start. The game learns nothing of the rating.
class RateMyApp final : public Singleton<RateMyApp> {
public:
    static constexpr int maxAsks = 3;
    /// Game time after the start during which nobody is asked.
    static constexpr double quietSeconds = 10;

    /// Asks if the rules allow it, and counts the ask in the save.
    void ShowRateApp();
    /// Asks regardless.
    void ShowRating();

private:
    static Routine Review();
};

}  // namespace ink
