#include "engine/content/Template.h"

#include "engine/content/ContentValue.h"

namespace ink {

struct TemplateNode {};

Template::Template(std::unique_ptr<TemplateNode> node) : root(std::move(node)) {}
Template::~Template() = default;

// Templates arrive with the content loader; until then every use says so.
std::unique_ptr<Template> Template::Load(const std::string& path) {
    throw ContentError(path + ": templates cannot be loaded yet");
}

std::unique_ptr<Template> Template::Parse(std::string_view) {
    throw ContentError("templates cannot be parsed yet");
}

SceneObject& Instantiate(const Template&, Transform*) {
    throw ContentError("templates cannot be instantiated yet");
}

SceneObject& Instantiate(const Template&, Vec3, Quat, Transform*) {
    throw ContentError("templates cannot be instantiated yet");
}

SceneObject& InstantiateCopy(const SceneObject& original) {
    throw ContentError(original.Path() + ": templates cannot be instantiated yet");
}

void Validate(const Template&) {
    throw ContentError("templates cannot be checked yet");
}

}  // namespace ink
