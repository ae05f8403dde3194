#include "engine/physics/PhysicsScene.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/Dynamics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"

namespace ink {
namespace {

/// Reads a list of numbers, or fails naming the key.
template <size_t count>
std::array<float, count> Numbers(const nlohmann::json& value, const std::string& where) {
    std::array<float, count> numbers{};
    if (!value.is_array() || value.size() != count) {
        throw ContentError(fmt::format("{}: expected a list of {} numbers", where, count));
    }
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) throw ContentError(fmt::format("{}: expected a list of {} numbers", where, count));
        numbers[i] = value[i].get<float>();
    }
    return numbers;
}

}  // namespace

PhysicsScene::PhysicsScene()
    : System(Phase::Physics), dynamics(std::make_unique<Dynamics>()), contacts(std::make_unique<ContactDispatcher>()) {
    LoadSettings();
}

PhysicsScene::~PhysicsScene() {
    for (ColliderProxy* proxy : colliders) proxy->collider->proxy.reset();
}

void PhysicsScene::LoadSettings() {
    // Everything is read before anything is taken, so that a broken file leaves the defaults whole.
    static const std::string file = "physics.json";
    try {
        const nlohmann::json document = nlohmann::json::parse(Service<Content>().ReadFile(file), nullptr, true, true);
        if (!document.is_object()) throw ContentError(file + ": expected an object");
        Vec3 readGravity = gravity;
        std::array<uint32_t, 32> pairs{};
        for (const auto& [key, value] : document.items()) {
            if (key == "gravity") {
                const auto numbers = Numbers<3>(value, file + ": gravity");
                readGravity = {numbers[0], numbers[1], numbers[2]};
            } else if (key == "passThrough") {
                if (!value.is_array()) throw ContentError(file + ": passThrough: expected a list of pairs of layers");
                for (size_t i = 0; i < value.size(); ++i) {
                    const std::string where = fmt::format("{}: passThrough[{}]", file, i);
                    const auto pair = Numbers<2>(value[i], where);
                    const int a = static_cast<int>(pair[0]), b = static_cast<int>(pair[1]);
                    if (a != pair[0] || b != pair[1] || a < 0 || a > 31 || b < 0 || b > 31) {
                        throw ContentError(where + ": layers are whole numbers from 0 to 31");
                    }
                    pairs[a] |= 1u << b;
                    pairs[b] |= 1u << a;
                }
            } else {
                throw ContentError(file + ": " + key + ": unknown key");
            }
        }
        gravity = readGravity;
        passThrough = pairs;
    } catch (const nlohmann::json::exception& error) {
        Log::Error("{}: {}", file, error.what());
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
    Refresh();
    dynamics->Step(Time::fixedDelta, gravity, *this);
    Refresh();
    contacts->DispatchTriggers(colliders);
    contacts->DispatchCollisions(dynamics->Touching());
    stepping = false;
}

void PhysicsScene::Add(Collider& collider) {
    if (collider.proxy) return;
    collider.proxy = std::make_unique<ColliderProxy>();
    ColliderProxy& proxy = *collider.proxy;
    proxy.collider = &collider;
    proxy.character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    colliders.push_back(&proxy);
    proxy.listed = true;
    changes.push_back(&proxy);
}

void PhysicsScene::Remove(Collider& collider) {
    if (!collider.proxy) return;
    ColliderProxy* proxy = collider.proxy.get();
    std::erase(colliders, proxy);
    std::erase(changes, proxy);
    dynamics->ColliderRemoved(collider);
    collider.proxy.reset();
}

void PhysicsScene::Changed(Collider& collider) {
    ColliderProxy* proxy = collider.proxy.get();
    if (!proxy) return;
    proxy->stale = true;
    if (!dynamics->WritingBack()) proxy->dynamicsStale = true;
    if (!proxy->listed) {
        proxy->listed = true;
        changes.push_back(proxy);
    }
}

void PhysicsScene::BodyChanged(RigidBody& body) {
    for (Collider* collider : body.GetComponentsInChildren<Collider>(Inactive::Include)) Changed(*collider);
}

const std::vector<ColliderProxy*>& PhysicsScene::Colliders() {
    Refresh();
    return colliders;
}

void PhysicsScene::Refresh() {
    // Reading a pose may report further changes, which join the list that is being worked off.
    for (size_t i = 0; i < changes.size(); ++i) {
        ColliderProxy& proxy = *changes[i];
        Collider& collider = *proxy.collider;
        proxy.shape = collider.WorldShape();
        proxy.bounds = proxy.shape.Enclosure();
        proxy.body = collider.AttachedBody();
        proxy.layer = collider.object().Layer();
        proxy.trigger = collider.IsTrigger();
        proxy.stale = false;
        proxy.listed = false;
        if (proxy.dynamicsStale) {
            proxy.dynamicsStale = false;
            dynamics->ColliderChanged(proxy);
        }
    }
    changes.clear();
}

}  // namespace ink
