/*
 * Reads a game's input maps from content and turns the readings of their bound controls into
 * values and events. Describe fills the maps and Link ties the bindings to the actions by pointer;
 * enabling a map then records the present value of its actions in `last`. From there Evaluate
 * compares a new reading with `last` and raises the events that the change calls for, while
 * ReadVec2 serves code that polls. Linking has to come before enabling, because a reading goes
 * through those pointers.
 */
#include "engine/input/InputActions.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/content/Fields.h"
#include "engine/input/Input.h"

namespace ink {
namespace {

constexpr std::string_view stickParts[] = {"up", "down", "left", "right"};

}  // namespace

INK_REGISTER(InputActions);

void InputBinding::Describe(Fields& fields) {
    fields("name", name)("id", id)("action", action)("path", path)("composite", composite)("parts", parts);
    if (composite.empty()) {
        if (!Input::IsControl(path)) fields.Fail(fmt::format("\"{}\" names no control", path));
        if (!parts.empty()) fields.Fail("only a composite has parts");
        return;
    }
    if (composite != "2DVector") fields.Fail(fmt::format("there is no composite \"{}\"", composite));
    if (!path.empty()) fields.Fail("a composite takes its controls from its parts, not from a path");
    // Parts may be left out: ReadVec2 counts a missing one as 0, so "left" and "right" alone make
    // a binding for one axis.
    for (const auto& [part, control] : parts) {
        if (std::ranges::find(stickParts, part) == std::end(stickParts)) {
            fields.Fail(fmt::format("a 2DVector has no part \"{}\"", part));
        }
        if (!Input::IsControl(control)) fields.Fail(fmt::format("part \"{}\": \"{}\" names no control", part, control));
    }
}

void InputAction::Describe(Fields& fields) {
    fields.Required("name", name)("id", id)("type", type)("control", control);
}

Vec2 InputAction::ReadVec2() const {
    // `map` stays null until Link has run, and an action without a map reads as zero.
    if (!map || !map->IsEnabled()) return Vec2{0};
    const Input& input = Service<Input>();
    Vec2 strongest{0};
    for (const InputBinding* binding : bindings) {
        Vec2 value{0};
        if (binding->composite.empty()) {
            value = input.ReadControl(binding->path);
        } else {
            const auto part = [&](const char* name) {
                const auto found = binding->parts.find(name);
                return found == binding->parts.end() ? 0.0f : input.ReadControl(found->second).x;
            };
            // Opposite parts cancel out. Right and up together give (1, 1), whose squared length
            // of 2 is above 1, so it is cut to about (0.71, 0.71). Shorter values keep their
            // length, and zero does not reach normalize, which would divide by it.
            value = Vec2{part("right") - part("left"), part("up") - part("down")};
            if (glm::dot(value, value) > 1) value = glm::normalize(value);
        }
        // Squared lengths sort as lengths do. On a tie the binding that was linked first stays.
        if (glm::dot(value, value) > glm::dot(strongest, strongest)) strongest = value;
    }
    return strongest;
}

bool InputAction::IsPressed() const {
    // The length counts, not a single axis: (0.4, 0.4) is about 0.57 long and so is pressed.
    return glm::length(ReadVec2()) >= 0.5f;
}

void InputAction::Evaluate() {
    const Vec2 value = ReadVec2();
    if (value == last) return;
    const bool wasZero = last == Vec2{0};
    const bool isZero = value == Vec2{0};
    // Stored before an event goes out, so that a listener that disables the map has Disable look
    // at the new value.
    last = value;
    if (type == InputActionType::PassThrough) {
        Performed.Raise(*this);
        return;
    }
    // The value has changed, so one that was zero is not zero now. From 0 to 1 raises Started and
    // Performed, 1 to 0.5 Performed alone, and 0.5 to 0 Canceled alone.
    if (wasZero) Started.Raise(*this);
    if (isZero) {
        Canceled.Raise(*this);
    } else {
        Performed.Raise(*this);
    }
}

void InputActionMap::Describe(Fields& fields) {
    fields.Required("name", name)("id", id)("actions", actions)("bindings", bindings);
}

// The pointers set here lead into the vectors of maps, actions and bindings, so these must not
// grow or be reordered afterwards without linking again.
void InputActionMap::Link(const Asset& owner, Fields& fields) {
    asset = &owner;
    for (InputAction& action : actions) {
        if (std::ranges::count(actions, action.name, &InputAction::name) > 1) {
            fields.Fail(fmt::format("map \"{}\" has two actions called \"{}\"", name, action.name));
        }
        action.map = this;
        action.bindings.clear();
    }
    for (const InputBinding& binding : bindings) {
        InputAction* action = FindAction(binding.action);
        // Fail throws, so a null action does not reach the next line.
        if (!action) fields.Fail(fmt::format("map \"{}\" has no action \"{}\" to bind", name, binding.action));
        action->bindings.push_back(&binding);
    }
}

void InputActionMap::Enable() {
    if (enabled) return;
    // Set before the readings below, since ReadVec2 gives zero for a disabled map. A key that is
    // already down becomes the starting value and raises no Started.
    enabled = true;
    Input& input = Service<Input>();
    for (InputAction& action : actions) action.last = action.ReadVec2();
    input.Enable(*this);
}

void InputActionMap::Disable() {
    if (!enabled) return;
    // Whoever listens hears the values fall back to zero.
    for (InputAction& action : actions) {
        if (action.last != Vec2{0}) {
            action.last = Vec2{0};
            if (action.type == InputActionType::PassThrough) {
                action.Performed.Raise(action);
            } else {
                action.Canceled.Raise(action);
            }
        }
    }
    enabled = false;
    // Find may give null, so a map can still be disabled when there is no Input.
    if (Input* input = World::Current().Find<Input>()) input->Disable(*this);
}

void InputActionMap::Evaluate() {
    for (InputAction& action : actions) action.Evaluate();
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId) {
    for (InputAction& action : actions) {
        // An empty id is passed over, so that an empty name does not match an action that merely
        // lacks an id.
        if (action.name == nameOrId || (!action.id.empty() && action.id == nameOrId)) return &action;
    }
    return nullptr;
}

InputAction& InputActionMap::Action(std::string_view nameOrId) {
    if (InputAction* action = FindAction(nameOrId)) return *action;
    throw std::out_of_range(fmt::format("the input map \"{}\" has no action \"{}\"", name, nameOrId));
}

void InputActions::Describe(Fields& fields) {
    fields("name", name)("maps", maps);
    for (InputActionMap& map : maps) {
        if (std::ranges::count(maps, map.name, &InputActionMap::name) > 1) {
            fields.Fail(fmt::format("two maps are called \"{}\"", map.name));
        }
        map.Link(*this, fields);
    }
    Enable();
}

InputActionMap* InputActions::FindMap(std::string_view nameOrId) {
    for (InputActionMap& map : maps) {
        if (map.name == nameOrId || (!map.id.empty() && map.id == nameOrId)) return &map;
    }
    return nullptr;
}

InputActionMap& InputActions::Map(std::string_view nameOrId) {
    if (InputActionMap* map = FindMap(nameOrId)) return *map;
    throw std::out_of_range(fmt::format("the input actions \"{}\" have no map \"{}\"", name, nameOrId));
}

InputAction* InputActions::FindAction(std::string_view path) {
    // The first slash splits the path: "Player/Move" looks for "Move" in the map "Player" and in
    // no other. Without a slash the maps are searched in order, and the first match wins.
    if (const size_t slash = path.find('/'); slash != std::string_view::npos) {
        InputActionMap* map = FindMap(path.substr(0, slash));
        return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
    }
    for (InputActionMap& map : maps) {
        if (InputAction* action = map.FindAction(path)) return action;
    }
    return nullptr;
}

void InputActions::Enable() {
    for (InputActionMap& map : maps) map.Enable();
}

void InputActions::Disable() {
    for (InputActionMap& map : maps) map.Disable();
}

}  // namespace ink
