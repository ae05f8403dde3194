#pragma once

#include "engine/base/Ref.h"
#include "engine/tween/Tween.h"
#include "game/interaction/Interactable.h"

namespace ink {

class AudioClip;
class AudioSource;
class Transform;

/// A hinged door of the hotel wing: a room's entrance and its toilet, and the doors between the wing's halls. A tap
/// swings it to the other state: its `rotatingPivot` turns from `closedLocalEulerAngles` to `openLocalEulerAngles`
/// (or back) in `swingTime` seconds along the shortest way. While it swings it refuses taps, so a second tap never
/// turns it back halfway. It can be tapped with full hands, so that the player carries boxes and decorations through.
///
/// When its object has an AudioSource, `openSound` or `closeSound` plays as it starts to move.
class Door : public Interactable {
public:
    void Describe(Fields& fields) override;

    /// Stands open or shut at once, ending any swing.
    void SetStateInstant(bool open);
    /// Swings open or shut. The state is the new one from the start; the swing blocks taps until it ends.
    void SetStateAnimated(bool open);
    bool IsOpen() const { return isOpen; }
    bool IsSwinging() const { return whileAnim; }

    /// Seconds of one swing.
    static constexpr float swingTime = 0.3f;

    void OnInteractionAction(InteractionSystem& sourceContext) override;
    /// As the master switch and a pending long press allow, and not while it swings.
    bool CanBeInteracted(InteractionSystem& sourceContext) override;
    /// Offers to open a shut door and to close an open one.
    ActionData* GetDefaultAction(InteractionSystem& sourceContext) override;

protected:
    void OnCreate() override;

    Ref<Transform> rotatingPivot;
    Vec3 closedLocalEulerAngles{0};
    Vec3 openLocalEulerAngles{0, 90, 0};
    AudioClip* openSound = nullptr;
    AudioClip* closeSound = nullptr;

private:
    bool isOpen = false;
    bool whileAnim = false;
    Tween swing;
    AudioSource* audio = nullptr;
};

}  // namespace ink
