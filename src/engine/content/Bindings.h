#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/content/Fields.h"

namespace ink {

/// The names and operations of objects that are built together, for the references and calls in their fields.
/// References do not leave the tree below `scope`. Calls are bound once every field has been read, so that a call
/// may name an operation of an object whose fields come later. Engine code only.
class Bindings {
public:
    explicit Bindings(SceneObject& scope) : scope(&scope) {}

    /// The object that `name` means as seen from `from`. Throws ContentError naming the value.
    SceneObject& Resolve(const ContentValue& name, SceneObject& from) const;
    SceneObject& Resolve(std::string_view name, SceneObject& from, const ContentValue& blame) const;

    void Offer(SceneObject& object, std::string_view name, const Trackable* owner, Fields::Binder binder);
    /// Remembers the calls written for an event. `calls` must live until BindCalls.
    void AddCalls(Event<>& event, const ContentValue& calls, SceneObject& from);
    /// Subscribes every event to its calls. Throws ContentError for a call that names nothing.
    void BindCalls();

private:
    struct Operation {
        Ref<SceneObject> object;
        std::string name;
        const Trackable* owner;
        Fields::Binder binder;
    };
    struct Calls {
        Event<>* event;
        const ContentValue* calls;
        SceneObject* from;
    };

    void Bind(Event<>& event, const ContentValue& call, SceneObject& from);

    SceneObject* scope;
    std::vector<Operation> operations;
    std::vector<Calls> pending;
};

}  // namespace ink
