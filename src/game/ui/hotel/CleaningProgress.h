#pragma once

#include "game/ui/BaseUIScreen.h"

namespace ink {

class Label;

/// The small counter of what the player has cleaned in a hotel room so far: "Cleaning 1/3". It follows a change of
/// language while it shows.
class CleaningProgress final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    void Show() override;
    void Hide() override;
    /// Remembers the count and writes it.
    void UpdateProgress(int value, int max);

    int LastValue() const { return lastValue; }
    int LastMax() const { return lastMax; }

private:
    void WriteProgress();

    Ref<Label> progressText;
    int lastValue = 0;
    int lastMax = 0;
};

}  // namespace ink
