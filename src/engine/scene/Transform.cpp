/*
 * Keeps each node's local pose and derives its world pose from the parents on demand. Setters for
 * world values convert them to local ones, and the local setters mark the node and everything
 * below it stale through Invalidate; Refresh later recomputes the cached pose. Changes of parent
 * or order edit the sibling lists, tell the components concerned and, for a new parent, let
 * SceneGraph bring the activity in line.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/World.h"

namespace ink {

namespace {

/// Undoes one level of the tree: scale, rotation and position. An axis of zero scale gives 0.
Vec3 Unapply(Vec3 point, Vec3 position, Quat rotation, Vec3 scale) {
    // Takes the steps of Refresh in reverse. Without rotation, x = 5 at position 1 and scale 2
    // gives (5 - 1) / 2 = 2.
    const Vec3 turned = glm::inverse(rotation) * (point - position);
    Vec3 local;
    for (int axis = 0; axis < 3; ++axis) local[axis] = scale[axis] != 0 ? turned[axis] / scale[axis] : 0;
    return local;
}

}  // namespace

void Transform::SetLocalPosition(Vec3 value) {
    localPosition = value;
    Invalidate();
}

void Transform::SetLocalRotation(Quat value) {
    // Normalized so that rounding does not build up over repeated turns and distort the matrix.
    localRotation = glm::normalize(value);
    Invalidate();
}

void Transform::SetLocalScale(Vec3 value) {
    localScale = value;
    Invalidate();
}

void Transform::SetPosition(Vec3 value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(Quat value) {
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}

void Transform::LookAt(Vec3 point) {
    const Vec3 direction = point - Position();
    // Without a direction there is nothing to face, so the rotation stays.
    if (Normalized(direction) == Vec3{0}) return;
    SetRotation(LookRotation(direction, worldUp));
}

Vec3 Transform::InverseTransformPoint(Vec3 point) const {
    // The recursion reaches the root first and comes down one level at a time. Unlike a matrix
    // inverse, this also works with a zero scale.
    if (parent) point = parent->InverseTransformPoint(point);
    return Unapply(point, localPosition, localRotation, localScale);
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    // IsChildOf is also true for the node itself, so this refuses both a cycle and being one's own
    // parent.
    if (newParent && newParent->IsChildOf(*this)) {
        throw std::logic_error(owner.Path() + " cannot go below itself");
    }
    // Read while the old parent is still linked; after the change they would come out relative to
    // the new one.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = Scale();

    Transform* oldParent = parent;
    // Siblings follows the parent field, so the first call means the old list and the second,
    // after the assignment, the new one.
    std::erase(Siblings(), this);
    parent = newParent;
    Siblings().push_back(this);

    if (keepWorldPose) {
        localPosition = parent ? parent->InverseTransformPoint(position) : position;
        localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * rotation) : rotation;
        const Vec3 parentScale = parent ? parent->Scale() : Vec3{1};
        // A world scale of 2 below a parent of scale 4 becomes a local scale of 0.5.
        for (int axis = 0; axis < 3; ++axis) {
            // Below a parent of zero scale any scale looks the same, so the old one stays.
            if (parentScale[axis] != 0) localScale[axis] = scale[axis] / parentScale[axis];
        }
    }
    Invalidate();
    for (const auto& component : owner.Components()) {
        if (component->created) component->OnParentChanged();
    }
    SceneGraph::NotifyChildren(oldParent);
    SceneGraph::NotifyChildren(parent);
    // The new parent may differ in activity from the old one, so the node may have to switch on or
    // off.
    Service<SceneGraph>().Refresh(owner);
}

int Transform::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    std::erase(siblings, this);
    // The node is already out of the list, so the index counts without it: moving A to 2 in A, B,
    // C gives B, C, A. Indices out of range end up at the front or back.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    for (const auto& component : owner.Components()) {
        if (component->created) component->OnParentChanged();
    }
    SceneGraph::NotifyChildren(parent);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent) {
        if (at == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "/a/b" mean the same as "a/b".
        if (name.empty()) continue;
        const auto& children = at->children;
        // Takes the first child of that name and does not come back to try a namesake if the rest
        // of the path fails there.
        const auto found = std::find_if(children.begin(), children.end(),
                                        [&](const Transform* child) { return child->owner.Name() == name; });
        at = found == children.end() ? nullptr : *found;
    }
    // A path without any names never leaves this node and gives null, not the node itself.
    return const_cast<Transform*>(at == this ? nullptr : at);
}

void Transform::Refresh() const {
    const Mat4 local = glm::scale(glm::translate(Mat4{1}, localPosition) * glm::mat4_cast(localRotation), localScale);
    if (parent) {
        // Brings the ancestors up to date first, so a node that is not stale has no stale
        // ancestor. Invalidate relies on this.
        const WorldPose& above = parent->World();
        world.matrix = above.matrix * local;
        world.rotation = glm::normalize(above.rotation * localRotation);
        world.scale = above.scale * localScale;
    } else {
        world = {local, localRotation, localScale};
    }
    stale = false;
}

void Transform::Invalidate() {
    // Also means that several changes in a row tell the components just once, until the pose is
    // computed again.
    if (stale) return;  // so is everything below
    stale = true;
    for (const auto& component : owner.Components()) {
        if (component->created) component->OnTransformChanged();
    }
    for (Transform* child : children) child->Invalidate();
}

std::vector<Transform*>& Transform::Siblings() const {
    // Roots are siblings of one another in the graph's list, so callers need no case of their own
    // for them.
    return parent ? parent->children : Service<SceneGraph>().roots;
}

}  // namespace ink
