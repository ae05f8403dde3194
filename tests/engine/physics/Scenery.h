#pragma once

#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace ink::scenery {

/// An object with one collider, built in code so that a test shows its whole scene.
template <class Kind = BoxCollider>
Kind& Place(const std::string& name, Vec3 position, int layer = 0) {
    SceneObject& object = SceneObject::Create(name);
    object.transform().SetPosition(position);
    object.SetLayer(layer);
    return object.AddComponent<Kind>();
}

inline BoxCollider& Block(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
    BoxCollider& box = Place<BoxCollider>(name, position, layer);
    box.SetSize(size);
    return box;
}

/// The shop's floor, 0.2 m thick with its top at y 0.
inline BoxCollider& Floor(int layer = 11) {
    return Block("Floor", {0, -0.1f, 5}, {12, 0.2f, 10}, layer);
}

/// A crate of 1 m that falls.
inline RigidBody& Crate(const std::string& name, Vec3 position, int layer = 0) {
    BoxCollider& box = Block(name, position, Vec3{1}, layer);
    return box.object().AddComponent<RigidBody>();
}

}  // namespace ink::scenery
