#pragma once

#include "game/tutorial/PlayerObjective.h"
#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

// Steps in the tattoo parlour.

/// A step that waits for a tattoo price to be stored in the tattoo price editor.
class ChangeTattooPriceObjective final : public PlayerObjective {
public:
    void SetActive() override;
    void HandleDone() override;

private:
    void OnChanged();
};

/// A step that waits for any dirty tattoo chair to be cleaned, with an arrow over the shop's first chair.
class CleanTattooingChairObjective final : public PlayerObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    void HandleDone() override;

    StepArrow arrow;

private:
    void OnClean();
};

/// A step that waits for any tattooing to be finished.
class FinishTattooObjective final : public PlayerObjective {
public:
    void SetActive() override;
    void HandleDone() override;

private:
    void OnTattooingComplete();
};

}  // namespace ink
