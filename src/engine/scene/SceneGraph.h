#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace ink {

class Component;
class SceneObject;
class Transform;

/// Owns the scene objects of a world and runs their life cycle: activation, the components' hooks and frame steps,
/// and destruction at the frame's end. Engine code only; game code goes through SceneObject and Component.
///
/// Components that step are kept in one list for each kind of step, so a frame costs nothing for the others.
class SceneGraph {
public:
    SceneGraph() = default;
    ~SceneGraph();
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    SceneObject& Create(std::string name, Transform* parent);

    /// Brings the object's and its descendants' activity in line with their switches, running the hooks.
    void Refresh(SceneObject& object);
    void Enable(Component& component);
    void Disable(Component& component, bool stopRoutines);
    /// Puts the component into the lists of the steps it wants.
    void List(Component& component);

    /// OnStart for the components enabled since the last call.
    void StartPending();
    enum Step { Fixed, Update, Late };
    void RunStep(Step step);
    /// How many components take this step: what a frame costs grows with this and nothing else.
    size_t Stepping(Step step) const { return steps[step].size(); }

    void Schedule(SceneObject& object, float delay);
    void Schedule(Component& component, float delay);
    /// The frame's end: destroys what is due.
    void DestroyDue();
    /// Destroys every object with its hooks, and then whatever those hooks made.
    void DestroyAll();
    /// Removes an object with everything below it at once, without any hook.
    void Discard(SceneObject& object);

    void NotifyFocus(bool focused);
    /// Tells the components of `parent`, if any, that its children changed.
    static void NotifyChildren(Transform* parent);

    std::vector<Transform*> roots;
    uint64_t createdComponents = 0;

private:
    struct Delayed {
        double due;
        Ref<SceneObject> object;
        Ref<Component> component;
    };

    void Awaken(Component& component);
    void DestroyPending();
    void Delete(const std::vector<SceneObject*>& roots, const std::vector<Component*>& singles);
    void Detach(Transform& transform);
    void Unlist(Component& component);
    void Compact(Step step);

    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> objects;
    std::array<std::vector<Component*>, 3> steps;
    std::array<bool, 3> stepping{};
    std::vector<Ref<Component>> starting;
    std::vector<Ref<SceneObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    std::vector<Delayed> delayed;
};

/// The object with everything below it, parents first.
void CollectTree(SceneObject& root, std::vector<SceneObject*>& into);

}  // namespace ink
