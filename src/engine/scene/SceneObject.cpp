/*
 * The scene object's own side of creation, switching and destruction. It keeps the switches and
 * the components, while SceneGraph carries out what follows from them. Destroy only passes the
 * request on to the graph's queue.
 */
#include "engine/scene/SceneObject.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/World.h"

namespace ink {

SceneObject::SceneObject(std::string objectName) : pose(new Transform(*this)), name(std::move(objectName)) {}

// Defined here, where Component is a complete type, as freeing the components requires.
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    return Service<SceneGraph>().Create(std::move(name), parent);
}

std::string SceneObject::Path() const {
    std::string path = name;
    // Goes upwards and puts each name in front: "C", then "B/C", then "A/B/C".
    for (const Transform* at = pose->Parent(); at; at = at->Parent()) path = at->object().name + "/" + path;
    return path;
}

void SceneObject::SetLayer(int value) {
    if (layer == value) return;
    layer = value;
    for (const auto& component : components) {
        if (component->created) component->OnLayerChanged();
    }
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    Service<SceneGraph>().Refresh(*this);
    // The parent is told even if an inactive ancestor kept the object's effective state unchanged.
    SceneGraph::NotifyChildren(pose->Parent());
}

bool SceneObject::IsBeingDestroyed() const {
    for (const Transform* at = pose.get(); at; at = at->Parent()) {
        if (at->object().doomed || at->object().gone) return true;
    }
    return false;
}

Component& SceneObject::Adopt(std::unique_ptr<Component> component) {
    SceneGraph& graph = Service<SceneGraph>();
    Component& adopted = *component;
    adopted.owner = this;
    adopted.creationOrder = ++graph.createdComponents;
    components.push_back(std::move(component));
    // On an inactive object the hooks wait until Refresh first switches it on.
    if (active) {
        const Lifetime life = adopted.GetLifetime();
        if (!adopted.created) {
            adopted.created = true;
            Guarded(&adopted, [&] { adopted.OnCreate(); });
        }
        // OnCreate may have changed any of these.
        if (life.IsAlive() && adopted.enabled && !adopted.live && active) graph.Enable(adopted);
    }
    return adopted;
}

void Destroy(SceneObject& object, float delay) {
    Service<SceneGraph>().Schedule(object, delay);
}

void Destroy(Component& component, float delay) {
    Service<SceneGraph>().Schedule(component, delay);
}

}  // namespace ink
