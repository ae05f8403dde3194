#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"

namespace ink {

class Component;
struct TemplateNode;

enum class Inactive { Skip, Include };

/// A named node of the scene: a transform, a layer and the components that give it looks and behaviour.
/// Searches find components by class or by any interface they implement.
class SceneObject final : public Trackable {
public:
    /// A new empty object. Anything authored comes from Instantiate instead.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);
    ~SceneObject() override;

    Transform& transform() const { return *pose; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return tag; }
    int Layer() const { return layer; }
    void SetLayer(int value);

    /// The object's own switch.
    bool IsActiveSelf() const { return activeSelf; }
    /// It and all its ancestors are switched on.
    bool IsActive() const { return active; }
    void SetActive(bool value);
    /// Destroy was called on it or on an ancestor, and it goes at this frame's end.
    bool IsBeingDestroyed() const;

    /// The component's creation hooks run at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Adopt(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    /// On this object, else on the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* at = pose.get(); at; at = at->Parent()) {
            if (T* match = at->object().GetComponent<T>()) return match;
        }
        return nullptr;
    }

    /// On this object, else the first below it, depth first.
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        if (T* match = GetComponent<T>()) return match;
        for (const Transform* child : pose->Children()) {
            if (inactive == Inactive::Skip && !child->object().activeSelf) continue;
            if (T* match = child->object().GetComponentInChildren<T>(inactive)) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        Collect(found);
        return found;
    }

    /// On this object and below it, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found;
        CollectBelow(found, inactive);
        return found;
    }

private:
    friend class SceneGraph;
    friend class Transform;
    friend class TemplateBuilder;

    explicit SceneObject(std::string objectName);
    Component& Adopt(std::unique_ptr<Component> component);

    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (const auto& component : components) {
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }

    template <class T>
    void CollectBelow(std::vector<T*>& found, Inactive inactive) const {
        Collect(found);
        for (const Transform* child : pose->Children()) {
            if (inactive == Inactive::Include || child->object().activeSelf) {
                child->object().CollectBelow(found, inactive);
            }
        }
    }

    std::unique_ptr<Transform> pose;
    std::vector<std::unique_ptr<Component>> components;
    std::string name;
    std::string tag;
    const TemplateNode* source = nullptr;  // what it was built from, if it was authored
    int layer = 0;
    bool activeSelf = true;
    bool active = false;
    bool doomed = false;  // Destroy was called on it
    bool gone = false;    // its destruction has begun
};

/// Destroys an object with everything below it at the end of the frame, or after `delay` seconds of game time.
void Destroy(SceneObject& object, float delay = 0);
/// The same for one component.
void Destroy(Component& component, float delay = 0);

}  // namespace ink
