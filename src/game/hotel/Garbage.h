#pragma once

#include "engine/base/Ref.h"
#include "game/interaction/Interactable.h"

namespace ink {

class HotelRoom;
class Outline;
class Template;

/// A piece of litter that a room spawns on one of its garbage spots. A tap picks it up with a puff and, a moment
/// later, a few stars; the room then counts it off.
class Garbage : public Interactable {
public:
    void Describe(Fields& fields) override;

    void Init(HotelRoom& room, int spotIndex);
    /// Hands the piece back to its room, deactivates it and destroys it half a second later.
    void OnPickup(bool spawnEffects);

    /// Its own outline component.
    Outline* GetOutline() override;
    void OnInteractionAction(InteractionSystem& sourceContext) override;

    /// The index of its spot in the room level's spot list.
    int SpotIndex = 0;
    Ref<HotelRoom> hotelRoom;
    Ref<Outline> outlineFast;
    const Template* pickUpPuff = nullptr;
    const Template* cleanStars = nullptr;

protected:
    void OnCreate() override;
    void ShowOutlineImpl(bool flag) override;
};

}  // namespace ink
