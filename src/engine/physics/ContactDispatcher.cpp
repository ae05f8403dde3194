#include "engine/physics/ContactDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"

namespace ink {
namespace {

bool Alive(const Ref<Collider>& collider, uint64_t expected) {
    return collider && collider->CreationOrder() == expected;
}

}  // namespace

void ContactDispatcher::DispatchTriggers(const std::vector<ColliderProxy*>& colliders,
                                         const std::vector<ColliderSummary>& summaries,
                                         const std::vector<ColliderProxy*>& refreshed, uint32_t listVersion) {
    // Only pairs with a trigger in them count, and triggers are few: each is compared with every collider that
    // moves, and a trigger that moves with every collider. A shop full of goods has thousands of colliders, so their
    // bounds lie side by side in the summaries, and only those that meet a trigger's are looked at further.
    changed.clear();
    bool movers = movingList != listVersion;
    for (const ColliderProxy* proxy : refreshed) {
        changed.push_back(proxy->place);
        movers = movers || proxy->Moves() != proxy->movedWhenSeen;
    }
    if (movers) {
        moving.clear();
        for (size_t j = 0; j < colliders.size(); ++j) {
            colliders[j]->movedWhenSeen = colliders[j]->Moves();
            if (colliders[j]->movedWhenSeen) moving.push_back(j);
        }
        movingList = listVersion;
    }
    std::map<Key, Pair> now;
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (!summaries[i].trigger || summaries[i].empty) continue;
        ColliderProxy& trigger = *colliders[i];
        // A little wider than the bounds, so that rounding drops no pair that the bounds' own test keeps: what passes
        // here is tested exactly below.
        const Vec3 far = glm::max(glm::abs(summaries[i].min), glm::abs(summaries[i].max));
        const Vec3 slack{1e-4f * (1 + std::max({far.x, far.y, far.z}))};
        const Vec3 reachMin = summaries[i].min - slack;
        const Vec3 reachMax = summaries[i].max + slack;
        const auto meets = [&](size_t j) {
            const ColliderSummary& box = summaries[j];
            return box.min.x <= reachMax.x && reachMin.x <= box.max.x && box.min.y <= reachMax.y &&
                   reachMin.y <= box.max.y && box.min.z <= reachMax.z && reachMin.z <= box.max.z;
        };
        const auto pairs = [&](size_t j) {
            const ColliderProxy& other = *colliders[j];
            if (i == j || (other.trigger && j < i)) return false;          // a pair of triggers once
            if (trigger.body && trigger.body == other.body) return false;  // the parts of one body do not meet
            return trigger.bounds.Intersects(other.bounds) && Overlap(trigger.shape, other.shape);
        };
        const auto add = [&](size_t j) { Record(now, *trigger.collider, *colliders[j]->collider); };
        if (trigger.Moves()) {
            // The colliders that stand still are searched afresh only when this trigger has changed or colliders came
            // or went; otherwise only those that changed are looked at again. A hotel room's volume is such a
            // trigger: it stands still for the whole game, while the people who walk past carry still triggers.
            std::vector<size_t>& partners = trigger.stillPartners;
            if (trigger.partnersVersion != trigger.version || trigger.partnersList != listVersion) {
                partners.clear();
                for (size_t j = 0; j < colliders.size(); ++j) {
                    if (!colliders[j]->Moves() && meets(j) && pairs(j)) partners.push_back(j);
                }
                trigger.partnersVersion = trigger.version;
                trigger.partnersList = listVersion;
            } else {
                for (const size_t j : changed) {
                    std::erase(partners, j);
                    if (!colliders[j]->Moves() && meets(j) && pairs(j)) partners.push_back(j);
                }
            }
            for (const size_t j : partners) add(j);
        }
        for (const size_t j : moving) {
            if (meets(j) && pairs(j)) add(j);
        }
    }

    // Enter and stay go in the order of the colliders; exits follow. Every call checks that both sides still live,
    // since a hook may destroy or switch off anything.
    std::vector<Pair> entering, staying, leaving;
    for (const auto& [key, pair] : now) {
        const auto before = overlaps.find(key);
        const bool known =
            before != overlaps.end() && Alive(before->second.a, key.first) && Alive(before->second.b, key.second);
        if (!known) entering.push_back(pair);
        staying.push_back(pair);
    }
    for (const auto& [key, pair] : overlaps) {
        if (now.contains(key)) continue;
        // A destroyed collider just goes; one that was switched off or moved away exits.
        if (Alive(pair.a, key.first) && Alive(pair.b, key.second)) leaving.push_back(pair);
    }
    overlaps = std::move(now);

    const auto send = [this](const std::vector<Pair>& pairs, Hook hook) {
        for (const Pair& pair : pairs) {
            if (Collider* a = pair.a.get()) {
                if (Collider* b = pair.b.get()) Notify(*a, *b, hook);
            }
            if (Collider* b = pair.b.get()) {
                if (Collider* a = pair.a.get()) Notify(*b, *a, hook);
            }
        }
    };
    send(entering, Hook::Enter);
    send(staying, Hook::Stay);
    send(leaving, Hook::Exit);
}

void ContactDispatcher::DispatchCollisions(const std::vector<std::pair<Collider*, Collider*>>& touching) {
    std::map<Key, Pair> now;
    for (const auto& [a, b] : touching) Record(now, *a, *b);
    std::vector<Pair> beginning;
    for (const auto& [key, pair] : now) {
        const auto before = touches.find(key);
        if (before == touches.end() || !Alive(before->second.a, key.first) || !Alive(before->second.b, key.second)) {
            beginning.push_back(pair);
        }
    }
    touches = std::move(now);
    for (const Pair& pair : beginning) {
        if (Collider* a = pair.a.get()) {
            if (Collider* b = pair.b.get()) Notify(*a, *b, Hook::Collision);
        }
        if (Collider* b = pair.b.get()) {
            if (Collider* a = pair.a.get()) Notify(*b, *a, Hook::Collision);
        }
    }
}

void ContactDispatcher::Record(std::map<Key, Pair>& pairs, Collider& a, Collider& b) {
    Collider* first = &a;
    Collider* second = &b;
    if (second->CreationOrder() < first->CreationOrder()) std::swap(first, second);
    pairs[{first->CreationOrder(), second->CreationOrder()}] = {first, second};
}

void ContactDispatcher::Notify(Collider& self, Collider& other, Hook hook) {
    // Most components leave the contact hooks alone, and a shop's triggers overlap hundreds of colliders every step:
    // only those that listen are collected. The body comes from the collider's proxy while that is up to date, which
    // spares a search up the tree for every call.
    const uint8_t bit = static_cast<uint8_t>(1u << static_cast<int>(hook));
    const size_t base = recipients.size();
    const auto collect = [&](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (!(component->quietHooks & bit)) recipients.emplace_back(component.get());
        }
    };
    collect(self.object());
    const ColliderProxy* proxy = self.proxy.get();
    RigidBody* body = proxy && !proxy->stale ? proxy->body : self.AttachedBody();
    if (body && &body->object() != &self.object()) collect(body->object());
    const Ref<Collider> otherRef = &other;
    // The list is kept from call to call, so that a step allocates nothing for it.
    for (size_t i = base; i < recipients.size(); ++i) {
        Component* component = recipients[i].get();
        Collider* target = otherRef.get();
        if (!component || !target || !component->IsActiveAndEnabled()) continue;
        Guarded(component, [&] { Call(*component, *target, hook); });
    }
    recipients.resize(base);
}

void ContactDispatcher::Call(Component& component, Collider& other, Hook hook) {
    switch (hook) {
        case Hook::Enter:
            component.OnTriggerEnter(other);
            break;
        case Hook::Stay:
            component.OnTriggerStay(other);
            break;
        case Hook::Exit:
            component.OnTriggerExit(other);
            break;
        case Hook::Collision:
            component.OnCollisionEnter(other);
            break;
    }
}

}  // namespace ink
