#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/Shape.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace ink {

class Collider;
class ContactDispatcher;
class Dynamics;
class RigidBody;

/// What the scene knows of one enabled collider, kept up to date lazily.
struct ColliderProxy {
    Collider* collider = nullptr;
    Shape shape;
    Bounds bounds;
    RigidBody* body = nullptr;  // the body it is part of, or null
    int layer = 0;
    bool trigger = false;
    bool character = false;
    bool stale = true;          // shape, body and layer must be read again
    bool listed = false;        // it is on the list of changes
    bool dynamicsStale = true;  // Bullet has to hear of it
    uint32_t version = 0;       // counts the times it was read again
    size_t place = 0;           // in the scene's list

    // The contact dispatcher's notes: whether it is on the list of those read again since the last dispatch, whether
    // it moved then, and for a trigger that moves the places of the colliders that stand still and overlap it, with
    // the versions of the trigger and of the list then.
    bool refreshedListed = false;
    bool movedWhenSeen = false;
    std::vector<size_t> stillPartners;
    uint32_t partnersVersion = 0;
    uint32_t partnersList = 0;

    /// It takes part in triggers on its own: it has a body or walks.
    bool Moves() const { return body || character; }
};

/// What a query reads of a collider first. These lie side by side in the order of the colliders, so that a ray
/// passes thousands of goods by without reading their proxies.
struct ColliderSummary {
    Vec3 min{0}, max{0};  // the corners of its bounds
    int layer = 0;
    bool trigger = false;
    bool empty = true;  // its shape is scaled down to nothing
};

/// The enabled colliders of the scene, the queries over them, and the fixed steps of the simulation.
///
/// A change to a collider only puts it on a list, which the next query or step works off, so what stands still costs
/// nothing. Loose bodies are simulated by Dynamics; triggers and collisions are reported by ContactDispatcher.
class PhysicsScene final : public System {
public:
    PhysicsScene();
    ~PhysicsScene() override;

    /// One fixed step, unless stepping is manual.
    void Step() override;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Changed(Collider& collider);
    /// A body came, went or changed its settings; the colliders below it follow.
    void BodyChanged(RigidBody& body);
    Dynamics& GetDynamics() { return *dynamics; }

    /// The enabled colliders in the order in which they were enabled, up to date.
    const std::vector<ColliderProxy*>& Colliders();
    /// By place in Colliders(), as up to date as that was when it was last asked for.
    const std::vector<ColliderSummary>& Summaries() const { return summaries; }
    /// Solids on these layers pass through each other.
    bool PassThrough(int layerA, int layerB) const { return (passThrough[layerA & 31] >> (layerB & 31) & 1u) != 0; }
    Vec3 Gravity() const { return gravity; }

    void SetAutoSimulation(bool value) { autoSimulation = value; }
    void Simulate(int steps);

private:
    void LoadSettings();
    void Refresh();
    void StepOnce();

    std::vector<ColliderProxy*> colliders;
    std::vector<ColliderSummary> summaries;  // by place
    std::vector<ColliderProxy*> changes;
    std::vector<ColliderProxy*> refreshed;  // read again since the contacts were last dispatched
    uint32_t listVersion = 1;  // counts the comings and goings, which move the places of the colliders after them
    std::unique_ptr<Dynamics> dynamics;
    std::unique_ptr<ContactDispatcher> contacts;
    std::array<uint32_t, 32> passThrough{};
    Vec3 gravity{0, -9.81f, 0};
    bool autoSimulation = true;
    bool stepping = false;
};

}  // namespace ink
