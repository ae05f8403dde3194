/*
 * Turns JSON definitions into trees of TemplateNode, and those trees into scene objects. Expand
 * builds a nested template first and Apply then lays the nesting definition over it, so the outer
 * one wins. Build works in two passes: Shape creates the whole hierarchy with its components, and
 * only then are fields read and calls bound, when the objects they may name exist. Scene objects
 * keep a pointer to their node, from which InstantiateCopy builds again, so a Template must live
 * as long as its objects may be copied.
 */
#include "engine/content/Template.h"

#include <fmt/format.h>

#include "engine/content/Bindings.h"
#include "engine/content/Content.h"
#include "engine/content/ContentValue.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneGraph.h"

namespace ink {

/// One object of a template with everything its nesting and overrides put together.
struct TemplateNode {
    std::string name = "Object";
    std::string tag;
    // Points into one of the definitions in sources; null gives layer 0.
    const ContentValue* layer = nullptr;
    bool active = true;
    Vec3 position{0};
    Vec3 rotation{0};  // Euler degrees
    Vec3 scale{1};
    /// By class, in order; a list stands for several components of that class.
    std::vector<ContentValue> components;
    // Held by pointer so that a node keeps its address while the list grows: parent and the scene
    // objects' source refer to it.
    std::vector<std::unique_ptr<TemplateNode>> children;
    TemplateNode* parent = nullptr;
    /// Every definition that went into it, kept for the values that point into them.
    std::vector<std::shared_ptr<const ContentValue>> sources;
};

namespace {

/// How deep templates may nest in one another; more means a circle.
constexpr int maxNesting = 32;

const std::string inPlaceName = "template";

/// The node at a reference from `from`: the nearest so named below it, level by level, then "A/B" paths.
TemplateNode* FindNode(TemplateNode& from, std::string_view path, const ContentValue& blame) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // A level is searched whole before the next, so a near match hides deeper ones, and two at the
    // same depth fail instead of one being picked. The starting node is no candidate itself.
    std::vector<TemplateNode*> level{&from};
    TemplateNode* match = nullptr;
    while (!level.empty() && !match) {
        std::vector<TemplateNode*> next;
        for (TemplateNode* node : level) {
            for (const auto& child : node->children) next.push_back(child.get());
        }
        std::vector<TemplateNode*> named;
        for (TemplateNode* node : next) {
            if (node->name == first) named.push_back(node);
        }
        if (named.size() > 1) {
            blame.Fail(fmt::format("is ambiguous: two objects are called \"{}\"; write a path such as \"Parent/{}\"",
                                   first, first));
        }
        if (!named.empty()) match = named.front();
        level = std::move(next);
    }
    if (!match) blame.Fail(fmt::format("names no object: nothing below {} is called \"{}\"", from.name, first));
    // After the first name, each part must be a direct child of the one before. "Door/Leaf" finds
    // Door at whatever depth is nearest, but Leaf only right below it.
    for (std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1); !rest.empty();) {
        const size_t next = rest.find('/');
        const std::string_view name = rest.substr(0, next);
        rest = next == std::string_view::npos ? "" : rest.substr(next + 1);
        TemplateNode* found = nullptr;
        for (const auto& child : match->children) {
            if (child->name == name) found = child.get();
        }
        if (!found) blame.Fail(fmt::format("names no object: {} has no child \"{}\"", match->name, name));
        match = found;
    }
    return match;
}

}  // namespace

/// Puts templates together from their definitions and builds scene objects from them. It may set what the scene
/// keeps private, because nothing it builds is live before it is done.
class TemplateBuilder {
public:
    // Gives the node for one definition, with the template it nests, its children and its
    // overrides already worked in. The definition is shared because the node keeps it in sources.
    static std::unique_ptr<TemplateNode> Expand(std::shared_ptr<const ContentValue> definition, int depth) {
        const ContentValue& value = *definition;
        std::unique_ptr<TemplateNode> node;
        if (const ContentValue* nested = value.Find("template")) {
            // Depth grows with children and overrides too, not only with nested templates.
            // Starting from 0, a straight chain may nest at depths 0 to 31 and fails at 32, which
            // stops a template that nests itself from recursing without end.
            if (depth >= maxNesting) nested->Fail("leads round in a circle");
            const std::string& path = nested->AsString();
            const ContentValue& nestedDefinition = Service<Content>().ReadJson(path);
            node = Expand(std::make_shared<const ContentValue>(nestedDefinition), depth + 1);
            // A nested template without a name of its own is called after its file: "props/door"
            // gives "door". This happens before Apply, so a "name" in the nesting definition still
            // replaces it.
            if (!nestedDefinition.Find("name")) node->name = std::filesystem::path(path).filename().string();
        } else {
            node = std::make_unique<TemplateNode>();
        }
        Apply(*node, std::move(definition), depth);
        return node;
    }

    /// Lays a definition over a node: its keys replace, components merge and children are added.
    static void Apply(TemplateNode& node, std::shared_ptr<const ContentValue> definition, int depth) {
        const ContentValue& value = *definition;
        // Kept before the members are read, because node.layer will point into this definition.
        node.sources.push_back(definition);
        for (const ContentValue& member : value.Members()) {
            const std::string& key = member.Key();
            // Expand has used this key before it calls Apply.
            if (key == "template") {
                continue;
            } else if (key == "name") {
                node.name = member.AsString();
                // FindNode splits references at "/", so a name with a slash in it could not be
                // found by one.
                if (node.name.empty() || node.name.find('/') != std::string::npos || node.name == "." ||
                    node.name == "..") {
                    member.Fail("must be a name without \"/\"");
                }
            } else if (key == "tag") {
                node.tag = member.AsString();
            } else if (key == "layer") {
                const int layer = member.AsInt();
                // Checked here, where the definition is at hand to blame; Shape reads the number
                // again without a check.
                if (layer < 0 || layer > 31) member.Fail("must be a layer from 0 to 31");
                node.layer = &member;
            } else if (key == "active") {
                node.active = member.AsBool();
            } else if (key == "position") {
                ReadField(FieldSource{member}, node.position);
            } else if (key == "rotation") {
                ReadField(FieldSource{member}, node.rotation);
            } else if (key == "scale") {
                ReadField(FieldSource{member}, node.scale);
            } else if (key == "components") {
                MergeComponents(node, member);
            } else if (key == "children") {
                for (const ContentValue& child : member.Items()) {
                    // A child is a full definition, so it may nest a template or carry overrides
                    // itself.
                    node.children.push_back(Expand(std::make_shared<const ContentValue>(child), depth + 1));
                    node.children.back()->parent = &node;
                }
            } else if (key != "overrides") {
                member.Fail("is unknown in a template");
            }
        }
        // Overrides come last, so that they reach the children written beside them.
        if (const ContentValue* overrides = value.Find("overrides")) {
            // The key of an entry is the reference and its value a definition, so an override can
            // add children, merge components or hold overrides relative to its target. Entries
            // apply in order: one that renames an object changes what later references find.
            for (const ContentValue& entry : overrides->Members()) {
                TemplateNode* target = FindNode(node, entry.Key(), entry);
                Apply(*target, std::make_shared<const ContentValue>(entry), depth + 1);
            }
        }
    }

    // Lays components over those the node has, matching them by class name. A class already held
    // keeps its place, and a new one goes to the end; Attach later creates them in this order.
    static void MergeComponents(TemplateNode& node, const ContentValue& components) {
        for (const ContentValue& component : components.Members()) {
            auto existing = std::find_if(node.components.begin(), node.components.end(),
                                         [&](const ContentValue& held) { return held.Key() == component.Key(); });
            // Null takes away a component that an inner template brought in, and does nothing when
            // there is none.
            if (component.IsNull()) {
                if (existing != node.components.end()) node.components.erase(existing);
                continue;
            }
            if (!component.IsObject() && !component.IsList()) component.Fail("must be an object or a list of them");
            if (existing == node.components.end()) {
                node.components.push_back(component);
            } else {
                existing->Overlay(component);
            }
        }
    }

    // A component that exists but whose fields are still unread. The values belong to the node
    // tree, which must stay unchanged until ReadFields has run.
    struct Pending {
        Component* component;
        const ContentValue* fields;
    };

    /// Builds the objects, inactive, with every field set and every call bound. Leaves nothing when it throws.
    static SceneObject& Build(const TemplateNode& root, Transform* parent) {
        SceneObject& object = SceneObject::Create(root.name, parent);
        // The root stays inactive through the whole build. Instantiate applies root.active once
        // the pose is set; Validate never does.
        object.SetActive(false);
        try {
            Bindings bindings(object);
            std::vector<Pending> pending;
            Shape(root, object, pending);
            for (const Pending& entry : pending) ReadFields(entry, bindings);
            // Describe both reads the events and offers the operations, so calls are bound only
            // after it has run for the last component. An event in the first one may then call an
            // operation of the last.
            bindings.BindCalls();
        } catch (...) {
            Service<SceneGraph>().Discard(object);
            throw;
        }
        return object;
    }

    static void Shape(const TemplateNode& node, SceneObject& object, std::vector<Pending>& pending) {
        // An object remembers its own node, not the root's, so copying a child builds only that
        // child's subtree.
        object.source = &node;
        object.tag = node.tag;
        object.layer = node.layer ? node.layer->AsInt() : 0;
        Transform& pose = object.transform();
        pose.SetLocalPosition(node.position);
        pose.SetLocalEulerAngles(node.rotation);
        pose.SetLocalScale(node.scale);
        for (const ContentValue& entry : node.components) {
            if (entry.IsList()) {
                for (const ContentValue& item : entry.Items()) Attach(entry.Key(), item, object, pending);
            } else {
                Attach(entry.Key(), entry, object, pending);
            }
        }
        for (const auto& child : node.children) {
            SceneObject& built = SceneObject::Create(child->name, &pose);
            // activeSelf takes the authored flag while active stays false until the tree is
            // finished. Writing both directly avoids SetActive on an object that has no components
            // yet.
            built.activeSelf = child->active;
            built.active = false;
            Shape(*child, built, pending);
        }
    }

    static void Attach(const std::string& type, const ContentValue& fields, SceneObject& object,
                       std::vector<Pending>& pending) {
        if (!fields.IsObject()) fields.Fail("must be an object of fields");
        std::unique_ptr<Trackable> made = Registry::Create(type);
        // The table holds assets as well as components, so a known name can still be the wrong
        // kind of class.
        if (!made) fields.Fail("names no class that content may use");
        auto* component = dynamic_cast<Component*>(made.get());
        if (!component) fields.Fail("names a class that is no component");
        // Ownership is given up only after the cast has succeeded; until then made destroys the
        // object if Fail throws.
        made.release();
        object.Adopt(std::unique_ptr<Component>(component));
        pending.push_back({component, &fields});
    }

    static void ReadFields(const Pending& entry, Bindings& bindings) {
        Component& component = *entry.component;
        const FieldSource source{*entry.fields, component.owner, &bindings};
        // "enabled" belongs to components in general and is read here, not by Describe. Without
        // naming it as ignored, RejectUnknownKeys would refuse it.
        Fields fields(source, {"enabled"});
        if (const ContentValue* enabled = entry.fields->Find("enabled")) component.enabled = enabled->AsBool();
        component.Describe(fields);
        fields.RejectUnknownKeys();
    }

    static SceneObject& Instantiate(const TemplateNode& root, Transform* parent, const Vec3* position,
                                    const Quat* rotation, const Vec3* scale = nullptr) {
        SceneObject& object = Build(root, parent);
        // The pose is set while the object is still inactive, so code that runs on activation sees
        // the final one. Position and rotation are in world space, scale is local, and a null
        // leaves the authored value.
        if (position) object.transform().SetPosition(*position);
        if (rotation) object.transform().SetRotation(*rotation);
        if (scale) object.transform().SetLocalScale(*scale);
        object.SetActive(root.active);
        return object;
    }

    static const TemplateNode* SourceOf(const SceneObject& object) { return object.source; }
};

Template::Template(std::unique_ptr<TemplateNode> node) : root(std::move(node)) {}
// Defined here because destroying the unique_ptr needs the complete TemplateNode, which the header
// does not have.
Template::~Template() = default;

std::unique_ptr<Template> Template::Load(const std::string& path) {
    auto definition = std::make_shared<const ContentValue>(Service<Content>().ReadJson(path));
    auto node = TemplateBuilder::Expand(std::move(definition), 0);
    return std::unique_ptr<Template>(new Template(std::move(node)));
}

std::unique_ptr<Template> Template::Parse(std::string_view json) {
    auto definition = std::make_shared<const ContentValue>(ContentValue::Parse(json, inPlaceName));
    auto node = TemplateBuilder::Expand(std::move(definition), 0);
    return std::unique_ptr<Template>(new Template(std::move(node)));
}

SceneObject& Instantiate(const Template& source, Transform* parent) {
    return TemplateBuilder::Instantiate(source.Root(), parent, nullptr, nullptr);
}

SceneObject& Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent) {
    return TemplateBuilder::Instantiate(source.Root(), parent, &position, &rotation);
}

// Builds afresh from the node, so fields changed since then are not carried over, and the copy is
// active if the node says so, whatever the original is now.
SceneObject& InstantiateCopy(const SceneObject& original) {
    const TemplateNode* node = TemplateBuilder::SourceOf(original);
    if (!node) throw ContentError(original.Path() + " was not authored, so it cannot be copied");
    const Transform& pose = original.transform();
    const Vec3 position = pose.Position();
    const Quat rotation = pose.Rotation();
    // The copy gets the same parent, so the local scale is enough to give it the same size.
    const Vec3 scale = pose.LocalScale();
    SceneObject& copy = TemplateBuilder::Instantiate(*node, pose.Parent(), &position, &rotation, &scale);
    // Puts the copy right behind the original: beside one at index 2 it goes to 3.
    copy.transform().SetSiblingIndex(pose.SiblingIndex() + 1);
    return copy;
}

// Build reports the errors by throwing and has then already discarded its objects, so only a
// finished tree is left to remove here.
void Validate(const Template& source) {
    SceneObject& built = TemplateBuilder::Build(source.Root(), nullptr);
    Service<SceneGraph>().Discard(built);
}

}  // namespace ink
