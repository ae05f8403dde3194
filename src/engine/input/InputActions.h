#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/content/Content.h"

namespace ink {

class Fields;
class InputActionMap;

/// How an action turns its controls into notifications. All of them read the strongest bound control.
enum class InputActionType {
    /// Notifies each change of the value.
    PassThrough,
    /// Started when it leaves zero, Performed on each change, Canceled when it returns to zero.
    Value,
    /// Like Value, for a control that is pressed or not.
    Button,
};

/// The kind of value an action gives. It documents the action's use; every action reads as a two-axis value.
enum class ControlType { Vector2, Axis, Button };

/// Ties an action to one control path, or to several through a composite.
///
/// The composite "2DVector" takes the parts "up", "down", "left" and "right" (keys or buttons) and gives
/// (right - left, up - down), no longer than 1, so that two keys together walk diagonally at full speed.
struct InputBinding {
    void Describe(Fields& fields);

    std::string name;
    std::string id;
    std::string action;
    std::string path;  // empty for a composite
    std::string composite;
    std::map<std::string, std::string> parts;  // of the composite, by part name
};

/// Something the player does, whatever the device: walk, look, tap. Game code reads it by polling, or listens.
class InputAction {
public:
    void Describe(Fields& fields);

    const std::string& Name() const { return name; }
    const std::string& Id() const { return id; }
    InputActionType Type() const { return type; }
    InputActionMap& Map() const { return *map; }

    /// The present value of the strongest of its bindings; zero while its map is disabled.
    Vec2 ReadVec2() const;
    /// x of the value, for an axis or a button.
    float ReadFloat() const { return ReadVec2().x; }
    /// The value is at least half way.
    bool IsPressed() const;

    // Raised at the start of a frame, after the devices' events, with the action itself.
    Event<const InputAction&> Started;
    Event<const InputAction&> Performed;
    Event<const InputAction&> Canceled;

private:
    friend class InputActionMap;

    /// Raises the notifications for a change of the value since the previous frame.
    void Evaluate();

    std::string name;
    std::string id;
    InputActionType type = InputActionType::Value;
    ControlType control = ControlType::Vector2;
    std::vector<const InputBinding*> bindings;
    InputActionMap* map = nullptr;
    Vec2 last{0};
};

/// A set of actions that is switched on and off together, such as the player's walking and looking.
class InputActionMap {
public:
    void Describe(Fields& fields);

    const std::string& Name() const { return name; }
    const std::string& Id() const { return id; }

    bool IsEnabled() const { return enabled; }
    void Enable();
    void Disable();

    /// By name or id. Null when it has none.
    InputAction* FindAction(std::string_view nameOrId);
    /// The same, throwing std::out_of_range that names the map and the action.
    InputAction& Action(std::string_view nameOrId);
    std::vector<InputAction>& Actions() { return actions; }
    const std::vector<InputBinding>& Bindings() const { return bindings; }

private:
    friend class Input;
    friend class InputActions;

    /// Ties the bindings to their actions once all is read; throws ContentError through `fields` for a wrong name.
    void Link(const Asset& owner, Fields& fields);
    void Evaluate();

    std::string name;
    std::string id;
    std::vector<InputAction> actions;
    std::vector<InputBinding> bindings;
    const Asset* asset = nullptr;
    bool enabled = false;
};

/// The actions of a game, from a content file: `Load<InputActions>("input/Inputs")`. A file holds
/// { "type": "InputActions", "name": "Inputs", "maps": [ { "name", "id", "actions": [...], "bindings": [...] } ] }.
/// Every map starts enabled. docs/input.md describes the format.
class InputActions final : public Asset {
public:
    void Describe(Fields& fields) override;

    const std::string& Name() const { return name; }
    /// Null when it has none.
    InputActionMap* FindMap(std::string_view nameOrId);
    /// The same, throwing std::out_of_range.
    InputActionMap& Map(std::string_view nameOrId);
    /// "Map/Action", or an action's name or id in any map. Null when it has none.
    InputAction* FindAction(std::string_view path);
    std::vector<InputActionMap>& Maps() { return maps; }

    void Enable();
    void Disable();

private:
    std::string name;
    std::vector<InputActionMap> maps;
};

}  // namespace ink
