#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace ink {

class Collider;
class Component;
struct ColliderProxy;
struct ColliderSummary;

/// Turns the overlaps of triggers and the touches of bodies into the components' hooks, once a step.
class ContactDispatcher {
public:
    /// Compares this step's overlaps with the last step's and calls enter, stay and exit. `summaries` go by place in
    /// `colliders`, `refreshed` are the colliders read again since the last call, and `listVersion` changes whenever
    /// a collider comes or goes.
    void DispatchTriggers(const std::vector<ColliderProxy*>& colliders, const std::vector<ColliderSummary>& summaries,
                          const std::vector<ColliderProxy*>& refreshed, uint32_t listVersion);
    /// Calls OnCollisionEnter for the pairs of solids that began touching in this step.
    void DispatchCollisions(const std::vector<std::pair<Collider*, Collider*>>& touching);

private:
    /// A pair by the colliders' creation orders, lower first: the hooks go in the same order in every run, which
    /// addresses would not give, and a key outlives its colliders without being read through them.
    using Key = std::pair<uint64_t, uint64_t>;
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    enum class Hook { Enter, Stay, Exit, Collision };

    /// Enters the pair under its key, the collider made first as its first side.
    static void Record(std::map<Key, Pair>& pairs, Collider& a, Collider& b);
    /// Reaches the enabled components on one collider's object and on its body's object.
    void Notify(Collider& self, Collider& other, Hook hook);
    static void Call(Component& component, Collider& other, Hook hook);

    std::map<Key, Pair> overlaps;
    std::map<Key, Pair> touches;
    // Kept from step to step, so that a step allocates nothing for them and costs nothing for what stands still:
    // the places of the colliders that move (found afresh when colliders came or went, or one began or stopped
    // moving), those read again since the last step, and the list's version when the movers were found.
    std::vector<size_t> moving;
    std::vector<size_t> changed;
    uint32_t movingList = 0;
    std::vector<Ref<Component>> recipients;  // of the hooks being called, innermost last
};

}  // namespace ink
