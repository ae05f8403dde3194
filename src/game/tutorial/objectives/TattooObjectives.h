#pragma once

#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

// Steps in the tattoo parlour.

/// A step that waits for a tattoo price to be stored in the tattoo price editor.
class ChangeTattooPriceObjective final : public ListeningObjective {
public:
    void SetActive() override;
};

/// A step that waits for any dirty tattoo chair to be cleaned, with an arrow over the shop's first chair.
class CleanTattooingChairObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    void HandleDone() override;

    StepArrow arrow;
};

/// A step that waits for any tattooing to be finished.
class FinishTattooObjective final : public ListeningObjective {
public:
    void SetActive() override;
};

}  // namespace ink
