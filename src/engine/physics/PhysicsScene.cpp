/*
 * Keeps the list of enabled colliders and drives the fixed step. Add and Changed only put a proxy
 * on `changes`; Refresh works that list off, reads each collider anew, fills its summary and
 * passes the change on to Dynamics. StepOnce refreshes both before and after the bodies move, then
 * has the contacts reported. `colliders` and `summaries` run in parallel, and each proxy's `place`
 * is its index in both, so whatever alters one must alter the other.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/Dynamics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"

namespace ink {
namespace {

/// The authored part of content/physics.json.
struct PhysicsSettings {
    Vec3 gravity{0, -9.81f, 0};                   // metres a second squared
    std::vector<std::array<int, 2>> passThrough;  // pairs of layers

    void Describe(Fields& fields) { fields("gravity", gravity)("passThrough", passThrough); }
};

}  // namespace

PhysicsScene::PhysicsScene()
    : System(Phase::Physics), dynamics(std::make_unique<Dynamics>()), contacts(std::make_unique<ContactDispatcher>()) {
    LoadSettings();
}

PhysicsScene::~PhysicsScene() {
    // The colliders own their proxies. Taking them back here leaves none of them with a proxy of a
    // scene that is gone.
    for (ColliderProxy* proxy : colliders) proxy->collider->proxy.reset();
}

void PhysicsScene::LoadSettings() {
    // Everything is read before anything is taken, so that a broken file leaves the defaults whole.
    try {
        const ContentValue& document = Service<Content>().ReadJson("physics");
        PhysicsSettings settings;
        ReadField(FieldSource{document}, settings);
        std::array<uint32_t, 32> pairs{};
        for (size_t i = 0; i < settings.passThrough.size(); ++i) {
            const auto [a, b] = settings.passThrough[i];
            // This has to come before the layers are used: they index an array of 32 words and set
            // the width of a shift, which is undefined from 32 on.
            if (a < 0 || a > 31 || b < 0 || b > 31) {
                document.At("passThrough").Items()[i].Fail("layers are numbered from 0 to 31");
            }
            // Both directions are set, so that PassThrough gives the same answer whichever layer
            // comes first. The pair 2 and 5 sets bit 5 in word 2 and bit 2 in word 5.
            pairs[a] |= 1u << b;
            pairs[b] |= 1u << a;
        }
        gravity = settings.gravity;
        passThrough = pairs;
    } catch (const ContentError& error) {
        Log::Error("{}", error.what());
    }
}

void PhysicsScene::Step() {
    if (autoSimulation) StepOnce();
}

void PhysicsScene::Simulate(int steps) {
    if (stepping) {
        Log::Error("Physics::Simulate was called from a contact hook, and did nothing");
        return;
    }
    for (int i = 0; i < steps; ++i) StepOnce();
}

void PhysicsScene::StepOnce() {
    stepping = true;
    // Bullet must hear of the pending changes before it steps.
    Refresh();
    dynamics->Step(Time::fixedDelta, gravity, *this);
    // The bodies' new poses have put their colliders on the list again; triggers are to be judged
    // by where things stand now.
    Refresh();
    contacts->DispatchTriggers(colliders, summaries, refreshed, listVersion);
    // The flag keeps a proxy from being listed twice, so it has to fall together with the list, or
    // the proxy would not be listed again.
    for (ColliderProxy* proxy : refreshed) proxy->refreshedListed = false;
    refreshed.clear();
    contacts->DispatchCollisions(dynamics->Touching());
    stepping = false;
}

void PhysicsScene::Add(Collider& collider) {
    if (collider.proxy) return;
    collider.proxy = std::make_unique<ColliderProxy>();
    ColliderProxy& proxy = *collider.proxy;
    proxy.collider = &collider;
    proxy.character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    proxy.place = colliders.size();
    colliders.push_back(&proxy);
    // A fresh summary is marked empty, which makes queries skip it until Refresh has filled it in.
    summaries.emplace_back();
    ++listVersion;  // the places of those after it change
    proxy.listed = true;
    changes.push_back(&proxy);
}

void PhysicsScene::Remove(Collider& collider) {
    if (!collider.proxy) return;
    ColliderProxy* proxy = collider.proxy.get();
    colliders.erase(colliders.begin() + static_cast<ptrdiff_t>(proxy->place));
    summaries.erase(summaries.begin() + static_cast<ptrdiff_t>(proxy->place));
    // Those behind the gap move up by one: with place 1 of four removed, places 2 and 3 become 1
    // and 2.
    for (size_t place = proxy->place; place < colliders.size(); ++place) colliders[place]->place = place;
    // Both lists hold plain pointers, which would dangle once the proxy is freed below.
    std::erase(changes, proxy);
    std::erase(refreshed, proxy);
    ++listVersion;
    dynamics->ColliderRemoved(collider);
    collider.proxy.reset();
}

void PhysicsScene::Changed(Collider& collider) {
    ColliderProxy* proxy = collider.proxy.get();
    if (!proxy) return;
    proxy->stale = true;
    // A pose that Dynamics itself is writing back need not return to Bullet. The flag is only ever
    // set here, so an earlier change from outside stays pending.
    if (!dynamics->WritingBack()) proxy->dynamicsStale = true;
    if (!proxy->listed) {
        proxy->listed = true;
        changes.push_back(proxy);
    }
}

void PhysicsScene::BodyChanged(RigidBody& body) {
    // Colliders that are not enabled have no proxy, and Changed passes them over.
    for (Collider* collider : body.GetComponentsInChildren<Collider>(Inactive::Include)) Changed(*collider);
}

const std::vector<ColliderProxy*>& PhysicsScene::Colliders() {
    Refresh();
    return colliders;
}

void PhysicsScene::Refresh() {
    // Reading a pose may report further changes, which join the list that is being worked off.
    for (size_t i = 0; i < changes.size(); ++i) {
        // The reference is to the proxy and not to its slot in the list, so it stays valid when
        // the list grows.
        ColliderProxy& proxy = *changes[i];
        Collider& collider = *proxy.collider;
        proxy.shape = collider.WorldShape();
        proxy.bounds = proxy.shape.Enclosure();
        proxy.body = collider.AttachedBody();
        proxy.layer = collider.object().Layer();
        proxy.trigger = collider.IsTrigger();
        proxy.stale = false;
        // Cleared only after the reading, so that changes which the reading reports for this same
        // collider do not list it again.
        proxy.listed = false;
        ++proxy.version;
        if (!proxy.refreshedListed) {
            proxy.refreshedListed = true;
            refreshed.push_back(&proxy);
        }
        summaries[proxy.place] = {proxy.bounds.Min(), proxy.bounds.Max(), proxy.layer, proxy.trigger,
                                  proxy.shape.IsEmpty()};
        if (proxy.dynamicsStale) {
            proxy.dynamicsStale = false;
            dynamics->ColliderChanged(proxy);
        }
    }
    changes.clear();
}

}  // namespace ink
