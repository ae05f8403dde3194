#pragma once

#include <functional>

#include "engine/tasks/Routine.h"
#include "game/interaction/Interactable.h"

namespace ink {

class SpriteRenderer;
class TattooData;

/// The token a tattooed customer lays on the counter to pay for its tattoo: a small card that shows the design.
/// Tapping it charges the tattoo; until it may be tapped it lies there without an outline.
class TattooScanObject final : public Interactable {
public:
    TattooScanObject();
    void Describe(Fields& fields) override;

    /// Seconds after it is laid down before the serving player may tap it.
    static constexpr float tapDelay = 1;

    /// Shows the design and keeps the token out of reach of taps. With `allowDelayedInteraction` it becomes tappable
    /// a second later; without (a cashier serves) it stays so until SetCanBeScanned says otherwise. A tap runs
    /// `onInteraction`, which decides whether the tap counts.
    void Init(const TattooData& design, std::function<void()> onInteraction, bool allowDelayedInteraction);
    /// Makes the token tappable or not, with its outline, and ends a pending second's wait.
    void SetCanBeScanned(bool on);
    /// The design it shows; null before Init.
    const TattooData* Design() const { return design; }

    void OnInteractionAction(InteractionSystem& sourceContext) override;

private:
    Ref<SpriteRenderer> spriteRenderer;
    std::function<void()> onInteraction;
    const TattooData* design = nullptr;
    RoutineHandle settling;
};

}  // namespace ink
