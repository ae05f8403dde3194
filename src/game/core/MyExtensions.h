#pragma once

// Small operations on vectors, layer masks, scene objects and lists.

#include <algorithm>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "game/core/Utils.h"

namespace ink {
class Renderer;
}

namespace ink::MyExtensions {

inline bool StringHasValue(std::string_view value) {
    return !value.empty();
}

/// Rounds each component as it would be written in decimals, ties to even: 0.135 becomes 0.14.
Vec3 RoundToPlaces(Vec3 value, int precision);
/// The position at the height of the other one.
Vec3 AlignWithHeight(Vec3 position, Vec3 heightSource);
Vec3 AlignWithHeight(Vec3 position, const Transform& heightSource);
Vec3 AlignWithHeight(const Transform& position, Vec3 heightSource);
Vec3 AlignWithHeight(const Transform& position, const Transform& heightSource);
/// Distance in the horizontal plane.
float FlatDistance(Vec3 one, Vec3 two);

/// The renderer's colour with its alpha clamped; the renderer keeps its own.
Color ClampAlpha(const Renderer& renderer, float value, float min, float max);

/// Only the layer's own bit.
LayerMask ToMask(int layer);
/// The argument is a mask already.
LayerMask ToLayerMask(int bits);
bool ContainsLayer(LayerMask mask, LayerMask layers);
bool OnlyLayer(LayerMask mask, LayerMask layers);
bool NoLayer(LayerMask mask, LayerMask layers);
bool AmongOtherLayers(LayerMask mask, LayerMask layers);
bool OtherLayersThan(LayerMask mask, LayerMask layers);

/// The direct children, in order.
std::vector<Transform*> GetChildren(const Transform& target);
/// All descendants, each one after its own.
std::vector<Transform*> GetAllChildren(const Transform& target);

/// The first component found on the object or below it, trying the types in order.
template <class... Types>
Component* GetAnyComponentInChildren(const SceneObject& object) {
    Component* found = nullptr;
    ((found = found ? found : object.GetComponentInChildren<Types>()), ...);
    return found;
}

/// On the object or an ancestor; else in the nearest other branch of the tree.
template <class T>
T* GetComponentInParentChildren(const SceneObject& object) {
    if (T* found = object.GetComponentInParent<T>()) return found;
    for (const Transform* level = &object.transform(); level->Parent(); level = level->Parent()) {
        for (const Transform* sibling : level->Parent()->Children()) {
            if (sibling == level) continue;
            if (T* found = sibling->object().GetComponentInChildren<T>()) return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindChildrenComponentWithTag(const SceneObject& object, std::string_view tag) {
    auto found = object.GetComponentsInChildren<T>();
    std::erase_if(found, [tag](const T* component) { return component->object().Tag() != tag; });
    return found;
}

template <class T>
std::vector<T*> GetComponentsImplementing(const SceneObject& object, bool inChildren = false, bool inParent = false) {
    if (inChildren) return object.GetComponentsInChildren<T>();
    auto found = object.GetComponents<T>();
    for (const Transform* at = object.transform().Parent(); inParent && at; at = at->Parent()) {
        std::ranges::copy(at->object().GetComponents<T>(), std::back_inserter(found));
    }
    return found;
}

template <class T>
T* GetComponentImplementing(const SceneObject& object, bool inChildren = false) {
    return inChildren ? object.GetComponentInChildren<T>() : object.GetComponent<T>();
}

template <class List, class Predicate>
bool Exists(const List& list, Predicate&& action) {
    return std::ranges::any_of(list, std::forward<Predicate>(action));
}

/// Calls the action with each element and its index.
template <class List, class Action>
void ForEach(const List& source, Action&& action) {
    int index = 0;
    for (const auto& element : source) std::invoke(action, element, index++);
}

template <class T>
T Identity(T x) {
    return x;
}

template <class T, class U>
std::pair<T, U> TupleIdentity(T x, U y) {
    return {std::move(x), std::move(y)};
}

template <class List>
bool InBounds(const List& list, int index) {
    return index >= 0 && index < std::ssize(list);
}

/// The index wraps round both ways. The list must not be empty.
template <class List>
const auto& IndexAtLooped(const List& list, int index) {
    const auto count = std::ssize(list);
    return list[(index % count + count) % count];
}

/// The list must not be empty.
template <class List>
const auto& PickUpRandom(const List& list) {
    return list[Random::Range(0, static_cast<int>(std::size(list)))];
}

template <class T>
std::vector<T> Randomized(std::vector<T> list) {
    Utils::ShuffleList(list);
    return list;
}

}  // namespace ink::MyExtensions
