/*
 * Turns trigger reports into a door's movement. Entering colliders are collected in a list; the
 * first opens the door, and when the list runs empty a delayed close is started, which a new
 * arrival cancels. Movement goes through Slide, which runs the tween, and Place, which writes the
 * panel positions from one share between 0 and 1.
 */
#include "game/shop/SlidingDoor.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace ink {

INK_REGISTER(SlidingDoor);

void SlidingDoor::Describe(Fields& fields) {
    fields.Required("panels", panels)("openOffsets", openOffsets)("openTime", openTime)("closeDelay", closeDelay);
    fields("openSound", openSound)("closeSound", closeSound);
    // Place indexes both lists with the same i, so their lengths must match.
    if (panels.size() != openOffsets.size()) fields.Fail("every panel needs its entry in openOffsets");
    if (openTime <= 0) fields.Fail("openTime must be above 0");
    if (closeDelay < 0) fields.Fail("closeDelay must not be below 0");
}

void SlidingDoor::OnCreate() {
    audio = GetComponent<AudioSource>();
    closedPositions.clear();
    // A null panel still gets an entry, which keeps the indices in step with the panels.
    for (const Ref<Transform>& panel : panels) closedPositions.push_back(panel ? panel->LocalPosition() : Vec3{0});
}

void SlidingDoor::OnDisable() {
    // Switched off, it forgets who was near and stands closed, as it would once they had gone.
    near.clear();
    watching.Stop();
    closing.Stop();
    motion.Kill();
    opening = false;
    Place(0);
}

bool SlidingDoor::Opens(const Collider& other) {
    return dynamic_cast<const CharacterController*>(&other) || other.GetComponentInParent<NavAgent>();
}

void SlidingDoor::OnTriggerEnter(Collider& other) {
    if (!Opens(other)) return;
    // One collider may be reported more than once; a second entry would distort the count of those
    // near.
    if (std::ranges::any_of(near, [&](const Ref<Collider>& known) { return known.get() == &other; })) return;
    near.emplace_back(&other);
    closing.Stop();
    if (!watching.IsRunning()) watching = StartRoutine(Watch());
    // During the closing delay the door still counts as opening, so a newcomer only cancels the
    // timer and no second slide or sound starts.
    if (!opening) Slide(true);
}

void SlidingDoor::OnTriggerExit(Collider& other) {
    Forget(&other);
}

void SlidingDoor::Forget(const Collider* other) {
    if (near.empty()) return;
    std::erase_if(near, [&](const Ref<Collider>& known) { return !known || known.get() == other; });
    // A close already pending keeps its original deadline.
    if (!near.empty() || closing.IsRunning()) return;
    watching.Stop();
    closing = After(closeDelay, [this] { Slide(false); });
}

Routine SlidingDoor::Watch() {
    // A collider that is destroyed leaves no exit behind: look for such now and then while anyone is near.
    while (!near.empty()) {
        co_await Seconds(0.25f);
        Forget(nullptr);
    }
}

void SlidingDoor::Slide(bool open) {
    opening = open;
    const float target = open ? 1.0f : 0.0f;
    motion.Kill();
    // The time shrinks with the way left: with an openTime of 0.6, closing from 0.25 takes 0.15 s.
    // A door already at its target gives 0 and stays silent.
    const float seconds = openTime * std::abs(target - amount);
    if (seconds <= 0) return;
    if (audio) {
        if (AudioClip* clip = open ? openSound : closeSound) audio->Play(*clip);
    }
    // A door that turns back halfway goes on from where it is, in its share of the time.
    motion = TweenValue(*this, amount, target, seconds, [this](float share) { Place(share); }).SetEase(Ease::InOutSine);
}

void SlidingDoor::Place(float share) {
    amount = std::clamp(share, 0.0f, 1.0f);
    for (size_t i = 0; i < panels.size() && i < closedPositions.size(); ++i) {
        if (panels[i]) panels[i]->SetLocalPosition(closedPositions[i] + openOffsets[i] * amount);
    }
}

}  // namespace ink
