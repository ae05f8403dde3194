#pragma once

#include <array>
#include <functional>

#include "engine/base/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Routine.h"

namespace ink {

class Collider;
class Fields;

/// Base of everything that is attached to a scene object.
///
/// Life cycle: Describe (when authored), OnCreate and OnEnable at once when the object is first active, OnStart before
/// the first frame step, the frame steps while enabled, then OnDisable and OnDestroy. When several objects appear
/// together, all their fields are set before any OnCreate, and every OnCreate precedes every OnStart.
///
/// A frame step that a class does not override costs nothing after its first frame. A class that is idle most of the
/// time uses SetUpdating to step only while it has work.
class Component : public Trackable {
public:
    /// Names the authored fields and the operations that content may call. See Fields.
    virtual void Describe(Fields&) {}

    SceneObject& object() const { return *owner; }
    Transform& transform() const { return owner->transform(); }

    /// The component's own switch. Routines go on while it is off.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return live; }

    template <class T>
    T* GetComponent() const {
        return owner->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInParent() const {
        return owner->GetComponentInParent<T>();
    }
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return owner->GetComponentInChildren<T>(inactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return owner->GetComponentsInChildren<T>(inactive);
    }

    /// Runs the routine at once up to its first wait. It stops when the object is deactivated or this is destroyed.
    /// On an inactive object it does not start.
    RoutineHandle StartRoutine(Routine routine);
    /// A routine that calls `action` after some seconds of game time.
    RoutineHandle After(float seconds, std::function<void()> action);
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Runs only when OnCreate did. Handles to everything destroyed in the same go are still valid here.
    virtual void OnDestroy() {}
    /// The window lost or regained the focus.
    virtual void OnFocusChanged(bool /*focused*/) {}

    // The contact hooks. Like the frame steps, a default retires its hook for this component.
    virtual void OnTriggerEnter(Collider& /*other*/) { quietHooks |= 1u; }
    virtual void OnTriggerStay(Collider& /*other*/) { quietHooks |= 2u; }
    virtual void OnTriggerExit(Collider& /*other*/) { quietHooks |= 4u; }
    virtual void OnCollisionEnter(Collider& /*other*/) { quietHooks |= 8u; }

    /// Switches Update off and on again. It may be called at any time, also from a constructor.
    void SetUpdating(bool value);

    // For engine components that mirror their object elsewhere. These come in the middle of a change to the tree, so
    // they only take note of it and do the work later. They reach disabled components too, once created.

    /// The world pose changed for the first time since it was last read.
    virtual void OnTransformChanged() {}
    virtual void OnLayerChanged() {}
    /// The object got another parent, or another place among its siblings.
    virtual void OnParentChanged() {}
    /// A direct child came, went, changed its place or was switched on or off.
    virtual void OnChildrenChanged() {}

private:
    friend class SceneGraph;
    friend class SceneObject;
    friend class Transform;
    friend class TemplateBuilder;
    friend class ContactDispatcher;

    // The frame steps. Override them freely; they are private because these defaults retire the step.
    virtual void FixedUpdate() { wantsStep[0] = false; }
    virtual void Update() { wantsStep[1] = false; }
    virtual void LateUpdate() { wantsStep[2] = false; }

    SceneObject* owner = nullptr;
    std::vector<RoutineHandle> routines;
    uint64_t creationOrder = 0;
    std::array<bool, 3> wantsStep{true, true, true};
    std::array<int32_t, 3> stepSlot{-1, -1, -1};  // its place in the stepping lists, or -1
    uint8_t quietHooks = 0;                       // the contact hooks that it does not override, by bit
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool live = false;
    bool retired = false;  // its destruction has begun
    bool ended = false;    // OnDestroy has run
};

}  // namespace ink
