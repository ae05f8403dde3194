#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace ink {

class Collider;
class Component;
struct ColliderProxy;

/// Turns the overlaps of triggers and the touches of bodies into the components' hooks, once a step.
class ContactDispatcher {
public:
    /// Compares this step's overlaps with the last step's and calls enter, stay and exit.
    /// `listVersion` changes whenever a collider comes or goes.
    void DispatchTriggers(const std::vector<ColliderProxy*>& colliders, uint32_t listVersion);
    /// Calls OnCollisionEnter for the pairs of solids that began touching in this step.
    void DispatchCollisions(const std::vector<std::pair<Collider*, Collider*>>& touching);

private:
    using Key = std::pair<const Collider*, const Collider*>;
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    enum class Hook { Enter, Stay, Exit, Collision };

    /// Reaches the enabled components on one collider's object and on its body's object.
    void Notify(Collider& self, Collider& other, Hook hook);
    static void Call(Component& component, Collider& other, Hook hook);

    std::map<Key, Pair> overlaps;
    std::map<Key, Pair> touches;
    /// A collider's bounds by their corners.
    struct Box {
        Vec3 min, max;
    };
    // Kept from step to step, so that a step allocates nothing for them: every collider's bounds, the colliders that
    // move, and those that changed since the last step.
    std::vector<Box> boxes;
    std::vector<size_t> moving;
    std::vector<size_t> changed;
    std::vector<Ref<Component>> recipients;  // of the hooks being called, innermost last
};

}  // namespace ink
