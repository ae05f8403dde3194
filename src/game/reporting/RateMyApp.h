#pragma once

#include "game/core/Singleton.h"

namespace ink {

/// Asks the player for a store rating, at most three times for each save.
class RateMyApp final : public Singleton<RateMyApp> {
public:
    /// Asks if the rules allow it.
    void ShowRateApp();
    /// Asks regardless.
    void ShowRating();

private:
    static Routine Review();
};

}  // namespace ink
