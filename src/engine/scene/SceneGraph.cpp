/*
 * Runs the life of scene objects and their components, from creation through the frame steps to
 * destruction. A change of activity walks down the tree, gives components OnCreate and OnEnable
 * and enters them in the step lists; RunStep passes over them until StartPending has marked them
 * started. Schedule only queues a destruction, and DestroyDue or DestroyAll later runs the hooks
 * first and frees the memory last. Hooks can change the very lists being walked, so much of the
 * code takes copies, walks by index or checks its conditions again afterwards.
 */
#include "engine/scene/SceneGraph.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"

namespace ink {

namespace {

/// Hooks that destroy or create objects can keep a destruction going; after this many rounds the rest waits.
constexpr int maxDestructionRounds = 64;

// Empties the member list before the caller walks its contents, so that hooks can queue more
// without disturbing the walk.
template <class T>
std::vector<T> Take(std::vector<T>& list) {
    std::vector<T> taken;
    taken.swap(list);
    return taken;
}

// Starts at the parent, because the object's own doomed flag is set for whatever sits in the queue
// and would say nothing.
bool HasDoomedAncestor(const SceneObject& object) {
    for (const Transform* at = object.transform().Parent(); at; at = at->Parent()) {
        if (at->object().IsBeingDestroyed()) return true;
    }
    return false;
}

}  // namespace

void CollectTree(SceneObject& root, std::vector<SceneObject*>& into) {
    into.push_back(&root);
    for (Transform* child : root.transform().Children()) CollectTree(child->object(), into);
}

SceneGraph::~SceneGraph() {
    // The world destroys the scene first; whatever is left here was made by the last hooks.
    while (!roots.empty()) Discard(roots.back()->object());
}

SceneObject& SceneGraph::Create(std::string name, Transform* parent) {
    // The constructor is private and open to this class as a friend, which make_unique would not
    // be.
    auto* object = new SceneObject(std::move(name));
    objects.emplace(object, std::unique_ptr<SceneObject>(object));
    Transform& pose = *object->pose;
    pose.parent = parent;
    pose.Siblings().push_back(&pose);
    NotifyChildren(parent);
    // A new object starts inactive; this switches it on if it is a root or its parent is active.
    Refresh(*object);
    return *object;
}

void SceneGraph::Refresh(SceneObject& object) {
    const Transform* parent = object.pose->Parent();
    const bool wanted = object.activeSelf && !object.gone && (!parent || parent->object().active);
    // The descendants' activity follows from this one's, so when it does not change there is
    // nothing to do below either.
    if (wanted == object.active) return;
    object.active = wanted;

    const Lifetime life = object.GetLifetime();
    // Hooks may add components, switch the object again or destroy it; a switch back has dealt with the rest.
    for (size_t i = 0; i < object.components.size(); ++i) {
        if (!life.IsAlive() || object.active != wanted) return;
        Component& component = *object.components[i];
        if (wanted) {
            Awaken(component);
        } else if (component.live) {
            Disable(component, true);
        } else {
            component.StopAllRoutines();  // a disabled component's routines ran on until now
        }
    }
    if (!life.IsAlive() || object.active != wanted) return;

    // Hooks may move or destroy children during the walk, so it goes over a copy of handles and
    // skips a child that now hangs elsewhere; SetParent refreshes such a child itself.
    std::vector<Ref<Transform>> children(object.pose->Children().begin(), object.pose->Children().end());
    for (const Ref<Transform>& child : children) {
        if (child && child->Parent() == object.pose.get()) Refresh(child->object());
    }
}

void SceneGraph::Awaken(Component& component) {
    const Lifetime life = component.GetLifetime();
    if (!component.created) {
        component.created = true;
        Guarded(&component, [&] { component.OnCreate(); });
    }
    // OnCreate may have destroyed, disabled or already enabled the component, or switched its
    // object off, so all of this is tested after it.
    if (life.IsAlive() && component.enabled && !component.live && component.owner->active) Enable(component);
}

void SceneGraph::Enable(Component& component) {
    component.live = true;
    Guarded(&component, [&] { component.OnEnable(); });
    // A component that switched itself off in OnEnable must not enter the step lists or wait for
    // OnStart.
    if (!component.GetLifetime().IsAlive() || !component.live) return;
    List(component);
    if (!component.started) starting.emplace_back(&component);
}

void SceneGraph::Disable(Component& component, bool stopRoutines) {
    component.live = false;
    Guarded(&component, [&] { component.OnDisable(); });
    if (stopRoutines) component.StopAllRoutines();
}

void SceneGraph::List(Component& component) {
    for (size_t step = 0; step < steps.size(); ++step) {
        // A slot of 0 or more means it is already listed, which keeps a component from stepping
        // twice in a frame.
        if (!component.wantsStep[step] || component.stepSlot[step] >= 0) continue;
        component.stepSlot[step] = static_cast<int32_t>(steps[step].size());
        steps[step].push_back(&component);
    }
}

void SceneGraph::Unlist(Component& component) {
    for (size_t step = 0; step < steps.size(); ++step) {
        if (component.stepSlot[step] < 0) continue;
        // Leaves a hole instead of erasing, so the slots of the others stay right and nothing
        // shifts under a running RunStep. Compact closes it.
        steps[step][component.stepSlot[step]] = nullptr;
        component.stepSlot[step] = -1;
    }
}

void SceneGraph::Compact(Step step) {
    auto& list = steps[step];
    size_t kept = 0;
    for (Component* component : list) {
        if (!component) continue;
        // Disabling leaves a component listed until this point, so one that is enabled again
        // before then keeps its old place.
        if (!component->live || !component->wantsStep[step]) {
            component->stepSlot[step] = -1;
            continue;
        }
        // For [A, null, C], kept is 1 when C is reached, so C moves to slot 1 and the list shrinks
        // to two.
        component->stepSlot[step] = static_cast<int32_t>(kept);
        list[kept++] = component;
    }
    list.resize(kept);
}

void SceneGraph::StartPending() {
    // OnStart may enable further components; they get their OnStart in the same call, in another
    // round.
    while (!starting.empty()) {
        for (const Ref<Component>& handle : Take(starting)) {
            Component* component = handle;
            // One disabled while it waited is dropped here and queued again by its next Enable.
            // The started flag also sorts out duplicates.
            if (!component || !component->live || component->started) continue;
            component->started = true;
            Guarded(component, [&] { component->OnStart(); });
        }
    }
}

void SceneGraph::RunStep(Step step) {
    auto& list = steps[step];
    stepping[step] = true;
    // What joins the list meanwhile makes its first step in the next frame.
    for (size_t i = 0, count = list.size(); i < count; ++i) {
        // Read by index each time, as a hook that lists a component may make the vector
        // reallocate.
        Component* component = list[i];
        if (!component || !component->live || !component->started || !component->wantsStep[step]) continue;
        Guarded(component, [&] {
            switch (step) {
                case Fixed:
                    component->FixedUpdate();
                    break;
                case Update:
                    component->Update();
                    break;
                case Late:
                    component->LateUpdate();
                    break;
            }
        });
    }
    stepping[step] = false;
    Compact(step);
}

void SceneGraph::Schedule(SceneObject& object, float delay) {
    // A delayed destruction leaves doomed unset, so the object does not count as being destroyed
    // until it is due. With no delay, doomed keeps a second call from queueing it again.
    if (delay > 0) {
        delayed.push_back({Time::Now() + delay, &object, nullptr});
    } else if (!object.doomed) {
        object.doomed = true;
        doomedObjects.emplace_back(&object);
    }
}

void SceneGraph::Schedule(Component& component, float delay) {
    if (delay > 0) {
        delayed.push_back({Time::Now() + delay, nullptr, &component});
    } else if (!component.retired) {
        component.retired = true;
        doomedComponents.emplace_back(&component);
    }
}

void SceneGraph::DestroyDue() {
    if (!delayed.empty()) {
        // An entry due within a microsecond of now counts as due, so rounding in the sum of time
        // and delay does not cost it a frame.
        const double now = Time::Now() + 1e-6;
        for (const Delayed& entry : Take(delayed)) {
            // Entries not yet due go back to the emptied list. Once due, one whose target has
            // already died matches no branch and is dropped.
            if (entry.due > now) {
                delayed.push_back(entry);
            } else if (entry.object) {
                Schedule(*entry.object, 0);
            } else if (entry.component) {
                Schedule(*entry.component, 0);
            }
        }
    }
    DestroyPending();
}

void SceneGraph::DestroyPending() {
    for (int round = 0; round < maxDestructionRounds && (!doomedObjects.empty() || !doomedComponents.empty());
         ++round) {
        std::vector<SceneObject*> batch;
        for (const Ref<SceneObject>& handle : Take(doomedObjects)) {
            // An object below a doomed one goes with that ancestor's tree; taking both would put
            // it into the trees twice.
            if (handle && !handle->gone && !HasDoomedAncestor(*handle)) batch.push_back(handle);
        }
        std::vector<Component*> singles;
        for (const Ref<Component>& handle : Take(doomedComponents)) {
            if (handle && !handle->owner->IsBeingDestroyed() && !handle->owner->gone) singles.push_back(handle);
        }

        // First every OnDisable, then every OnDestroy, so that all handles of the batch stay good in both.
        for (SceneObject* root : batch) {
            // With gone set, Refresh wants the object inactive even while its own switch is on,
            // and so disables the tree.
            root->gone = true;
            Refresh(*root);
        }
        for (Component* component : singles) {
            if (component->live) Disable(*component, true);
        }
        // Gathered after the OnDisable hooks, so objects they hung below a doomed root get their
        // OnDestroy too.
        std::vector<SceneObject*> tree;
        for (SceneObject* root : batch) CollectTree(*root, tree);
        for (SceneObject* object : tree) {
            // By index, as OnDestroy may add components to this object.
            for (size_t i = 0; i < object->components.size(); ++i) {
                Component& component = *object->components[i];
                // Without an OnCreate there is no OnDestroy, as for a component whose object was
                // never active.
                if (!component.created || component.ended) continue;
                component.ended = true;
                Guarded(&component, [&] { component.OnDestroy(); });
            }
        }
        for (Component* component : singles) {
            if (!component->created || component->ended) continue;
            component->ended = true;
            Guarded(component, [&] { component->OnDestroy(); });
        }
        Delete(batch, singles);
    }
}

void SceneGraph::Delete(const std::vector<SceneObject*>& batch, const std::vector<Component*>& singles) {
    // These go before the trees, since a hook may have moved an owner below a doomed root, where
    // it is freed further down.
    for (Component* component : singles) {
        Unlist(*component);
        component->Expire();
        SceneObject& owner = *component->owner;
        std::erase_if(owner.components, [&](const auto& held) { return held.get() == component; });
    }
    // Hooks may have hung new objects below the doomed ones, so the trees are gathered again.
    std::vector<SceneObject*> tree;
    for (SceneObject* root : batch) {
        Detach(*root->pose);
        CollectTree(*root, tree);
    }
    // Everything is expired before the first object is freed, so no destructor runs while part of
    // the trees is still unexpired.
    for (SceneObject* object : tree) {
        for (const auto& component : object->components) {
            Unlist(*component);
            component->Expire();
        }
        object->pose->Expire();
        object->Expire();
    }
    // Backwards, since the trees list parents first: children are freed before the parents they
    // point to.
    for (auto at = tree.rbegin(); at != tree.rend(); ++at) objects.erase(*at);
}

void SceneGraph::Detach(Transform& transform) {
    // Siblings picks its list by the parent, so this must happen before the parent is cleared.
    std::erase(transform.Siblings(), &transform);
    Transform* parent = transform.parent;
    transform.parent = nullptr;
    if (parent && !parent->object().gone) NotifyChildren(parent);
}

void SceneGraph::DestroyAll() {
    // Each round takes the roots that exist by then, including those made by the last round's
    // hooks. What outlasts the limit is discarded without hooks.
    for (int round = 0; round < maxDestructionRounds && !roots.empty(); ++round) {
        for (Transform* root : std::vector<Transform*>(roots)) Schedule(root->object(), 0);
        delayed.clear();
        DestroyPending();
    }
    while (!roots.empty()) Discard(roots.back()->object());
}

void SceneGraph::Discard(SceneObject& object) {
    object.gone = true;
    Delete({&object}, {});
}

void SceneGraph::NotifyChildren(Transform* parent) {
    if (!parent) return;
    for (const auto& component : parent->object().components) {
        if (component->created) component->OnChildrenChanged();
    }
}

void SceneGraph::NotifyFocus(bool focused) {
    std::vector<SceneObject*> tree;
    for (Transform* root : roots) CollectTree(root->object(), tree);
    // Handles, because a focus hook may destroy components further on. The test is created, not
    // live, so disabled components are told as well.
    std::vector<Ref<Component>> components;
    for (SceneObject* object : tree) {
        for (const auto& component : object->components) {
            if (component->created) components.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& component : components) {
        if (component) Guarded(component, [&] { component->OnFocusChanged(focused); });
    }
}

}  // namespace ink
