/*
 * Turns names written in content into scene objects, and calls written for events into
 * subscriptions. While fields are read, Offer and AddCalls merely collect; BindCalls then matches
 * the collected calls against the offered operations, so it has to run after the last Offer. Name
 * lookup walks the live scene tree instead and needs nothing collected. Problems are reported
 * through the content value that caused them.
 */
#include "engine/content/Bindings.h"

#include <fmt/format.h>

namespace ink {

namespace {

/// The nearest objects below `at` that are called `name`: all of the first level down that has any.
std::vector<SceneObject*> FindNearestBelow(SceneObject& at, std::string_view name) {
    std::vector<SceneObject*> level{&at};
    std::vector<SceneObject*> found;
    // A level is scanned to its end even after a hit, so two objects of the same name at one depth
    // both come back and the caller can see the tie.
    while (!level.empty() && found.empty()) {
        std::vector<SceneObject*> next;
        for (SceneObject* object : level) {
            for (Transform* child : object->transform().Children()) {
                next.push_back(&child->object());
                if (child->object().Name() == name) found.push_back(&child->object());
            }
        }
        level = std::move(next);
    }
    return found;
}

}  // namespace

SceneObject& Bindings::Resolve(const ContentValue& name, SceneObject& from) const {
    return Resolve(name.AsString(), from, name);
}

SceneObject& Bindings::Resolve(std::string_view name, SceneObject& from, const ContentValue& blame) const {
    if (name.empty() || name == ".") return from;
    if (name == "..") {
        Transform* parent = from.transform().Parent();
        if (&from == scope || !parent) blame.Fail("names the parent, but the object has none here");
        return parent->object();
    }
    const size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);

    // Outwards from `from`: at each step the object itself, then its children, then each level below them.
    SceneObject* match = nullptr;
    // A Lamp in a Room that names "Door/Handle" finds no Door below itself, steps out to Room,
    // finds Door there and leaves "Handle" to Find. The first step does not compare the name of
    // `from`, but the next may meet it as a child of its parent.
    for (SceneObject* at = &from;;) {
        if (at != &from && at->Name() == first) {
            match = at;
            break;
        }
        const std::vector<SceneObject*> found = FindNearestBelow(*at, first);
        if (found.size() > 1) {
            blame.Fail(
                fmt::format("is ambiguous: {} and {} are both called \"{}\"; write a path such as "
                            "\"Parent/{}\"",
                            found[0]->Path(), found[1]->Path(), first, first));
        }
        if (!found.empty()) match = found.front();
        Transform* parent = at->transform().Parent();
        // This test follows the search, so `scope` itself and the levels below it are still looked
        // at before the walk stops.
        if (match || at == scope || !parent) break;
        at = &parent->object();
    }
    if (!match) blame.Fail(fmt::format("names no object: nothing near {} is called \"{}\"", from.Path(), first));
    if (slash == std::string_view::npos) return *match;
    Transform* below = match->transform().Find(name.substr(slash + 1));
    if (!below) blame.Fail(fmt::format("names no object: {} has no \"{}\"", match->Path(), name.substr(slash + 1)));
    return below->object();
}

void Bindings::Offer(SceneObject& object, std::string_view name, const Trackable* owner, Fields::Binder binder) {
    operations.push_back({&object, std::string(name), owner, std::move(binder)});
}

void Bindings::AddCalls(Event<>& event, const ContentValue& calls, SceneObject& from) {
    pending.push_back({&event, &calls, &from});
}

void Bindings::BindCalls() {
    // The list is emptied first, so a second BindCalls does not subscribe the same calls again.
    for (const Calls& calls : std::exchange(pending, {})) {
        if (calls.calls->IsList()) {
            for (const ContentValue& call : calls.calls->Items()) Bind(*calls.event, call, *calls.from);
        } else if (!calls.calls->IsNull()) {
            Bind(*calls.event, *calls.calls, *calls.from);
        }
    }
}

void Bindings::Bind(Event<>& event, const ContentValue& call, SceneObject& from) {
    const ContentValue* argument = nullptr;
    const ContentValue* target = &call;
    if (call.IsObject()) {
        target = &call.At("call");
        argument = call.Find("with");
        for (const ContentValue& member : call.Members()) {
            if (member.Key() != "call" && member.Key() != "with")
                member.Fail("is unknown: a call has \"call\" and \"with\"");
        }
    }
    const std::string& text = target->AsString();
    // The last dot splits, since the reference may hold dots itself: "...Open" gives ".." and
    // "Open", an operation of the parent, while ".Open" gives an empty reference, which means
    // `from`.
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos) target->Fail("must be written \"<reference>.<operation>\"");
    const std::string_view reference = std::string_view(text).substr(0, dot);
    const std::string operation = text.substr(dot + 1);
    SceneObject& object = Resolve(reference, from, *target);

    const Operation* offered = nullptr;
    for (const Operation& candidate : operations) {
        if (candidate.object != &object || candidate.name != operation) continue;
        if (offered)
            target->Fail(fmt::format("is ambiguous: two components of {} offer \"{}\"", object.Path(), operation));
        offered = &candidate;
    }
    // References inside "with" are resolved as seen from the object that has the event, not from
    // the target. Without "with" the binder gets null instead of this source.
    const FieldSource given{argument ? *argument : call, &from, this};
    if (!offered) {
        // SetActive works without being offered, but an offered operation of that name wins. Its
        // value is read now, so a wrong kind fails at binding and not when the event fires.
        if (operation != "SetActive")
            target->Fail(fmt::format("names no operation: {} offers no \"{}\"", object.Path(), operation));
        if (!argument) target->Fail("needs a value: write {\"call\": \"...SetActive\", \"with\": true}");
        const bool active = argument->AsBool();
        event.Subscribe(&object, [&object, active] { object.SetActive(active); });
        return;
    }
    std::function<void()> bound = offered->binder(argument ? &given : nullptr);
    if (!bound) target->Fail("needs a value: write {\"call\": \"...\", \"with\": ...}");
    event.Subscribe(offered->owner, std::move(bound));
}

}  // namespace ink
