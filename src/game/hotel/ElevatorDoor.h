#pragma once

#include "engine/base/Ref.h"
#include "game/interaction/Interactable.h"

namespace ink {

class Outline;

/// The elevator's call door. A tap on floor 0 takes the player up to floor 1, on any floor above down by one; on a
/// hotel of one floor the door at floor 0 refuses taps, as every door does before the hotel has collected its floors.
class ElevatorDoor final : public Interactable {
public:
    void Describe(Fields& fields) override;

    void OnInteractionAction(InteractionSystem& sourceContext) override;
    /// As the master switch and a pending long press allow, and only where a tap leads somewhere.
    bool CanBeInteracted(InteractionSystem& sourceContext) override;

protected:
    void ShowOutlineImpl(bool flag) override;

private:
    Ref<Outline> outlineFast;
};

}  // namespace ink
