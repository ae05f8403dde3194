#pragma once

#include <memory>
#include <string>

#include "engine/scene/SceneObject.h"

namespace ink {

/// An authored tree of scene objects: the scene, a screen, a product. docs/content.md describes the file format.
class Template {
public:
    static std::unique_ptr<Template> Load(const std::string& path);
    /// From JSON text instead of a file.
    static std::unique_ptr<Template> Parse(std::string_view json);
    ~Template();

    const TemplateNode& Root() const { return *root; }

private:
    explicit Template(std::unique_ptr<TemplateNode> node);

    std::unique_ptr<TemplateNode> root;
};

/// Builds the objects, with the authored pose as the pose under `parent`, and runs their creation hooks.
/// Throws ContentError and then leaves nothing in the scene.
SceneObject& Instantiate(const Template& source, Transform* parent = nullptr);
/// The same at a world pose.
SceneObject& Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent = nullptr);
/// A copy of an authored object, as it was authored, beside it and with its present pose.
SceneObject& InstantiateCopy(const SceneObject& original);

/// Instantiates a template and gives the T on its root.
template <class T>
T& Instantiate(const Template& source, Transform* parent = nullptr) {
    return *Ref<T>(Instantiate(source, parent).GetComponent<T>());
}

/// Builds the objects and removes them again without running any hook. Throws ContentError.
void Validate(const Template& source);

}  // namespace ink
