#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace ink {

class AudioClip;
class AudioSource;
class Collider;

/// An automatic door whose panels slide aside while someone is near. Its reach is the trigger colliders on its own
/// object, which carries a kinematic RigidBody so that walkers without a body of their own are noticed too. Anyone on
/// the `openers` layers who is inside opens it; a moment (`closeDelay`) after the last of them has gone it closes
/// again. Each panel slides by its entry of `openOffsets` (in its parent's space) in `openTime` seconds, eased at both
/// ends, and the object's AudioSource plays `openSound` or `closeSound` as it starts to move.
///
/// It does nothing in the frame steps: the physics reports who comes and goes, and only while someone is inside does a
/// slow check drop those whose collider was destroyed without leaving.
class SlidingDoor final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Anyone is inside its reach (or was until less than `closeDelay` ago).
    bool IsOpening() const { return opening; }
    /// How far the panels are between closed (0) and open (1).
    float OpenAmount() const { return amount; }
    int NearCount() const { return static_cast<int>(near.size()); }

    std::vector<Ref<Transform>> panels;
    std::vector<Vec3> openOffsets;
    float openTime = 0.6f;
    float closeDelay = 0.8f;
    AudioClip* openSound = nullptr;
    AudioClip* closeSound = nullptr;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    static bool Opens(const Collider& other);
    /// Drops the colliders that are gone, and closes once none is left.
    void Forget(const Collider* other);
    void Slide(bool open);
    void Place(float share);
    Routine Watch();

    std::vector<Vec3> closedPositions;
    std::vector<Ref<Collider>> near;
    RoutineHandle watching;
    RoutineHandle closing;
    Tween motion;
    AudioSource* audio = nullptr;
    float amount = 0;
    bool opening = false;
};

}  // namespace ink
