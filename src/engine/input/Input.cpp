/*
 * Collects raw device events in a queue and turns them once a frame into state that can be asked
 * for by key name or control path. The On... methods only append to the queue; Step clears what
 * lasted one frame, applies the queue in order, raises finger notifications and then evaluates the
 * enabled action maps, which therefore see the finished state. The mouse's left button and the
 * fingers share one path through PointerDown, PointerMove and PointerUp, which keep the pointer
 * list, the finger list and the Pointers service in agreement. A hold leaves this state updating
 * and only hides it from queries and notifications, so reading is right again as soon as the hold
 * ends.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/input/InputActions.h"
#include "engine/input/Pointers.h"

namespace ink {
namespace {

// IsControl accepts these names after "<Keyboard>/", and KeyNames hands them out in this order.
// Their positions serve no other purpose here.
constexpr std::string_view keyNames[] = {"a",
                                         "b",
                                         "c",
                                         "d",
                                         "e",
                                         "f",
                                         "g",
                                         "h",
                                         "i",
                                         "j",
                                         "k",
                                         "l",
                                         "m",
                                         "n",
                                         "o",
                                         "p",
                                         "q",
                                         "r",
                                         "s",
                                         "t",
                                         "u",
                                         "v",
                                         "w",
                                         "x",
                                         "y",
                                         "z",
                                         "1",
                                         "2",
                                         "3",
                                         "4",
                                         "5",
                                         "6",
                                         "7",
                                         "8",
                                         "9",
                                         "0",
                                         "enter",
                                         "escape",
                                         "backspace",
                                         "tab",
                                         "space",
                                         "minus",
                                         "equals",
                                         "leftBracket",
                                         "rightBracket",
                                         "backslash",
                                         "semicolon",
                                         "quote",
                                         "backquote",
                                         "comma",
                                         "period",
                                         "slash",
                                         "capsLock",
                                         "f1",
                                         "f2",
                                         "f3",
                                         "f4",
                                         "f5",
                                         "f6",
                                         "f7",
                                         "f8",
                                         "f9",
                                         "f10",
                                         "f11",
                                         "f12",
                                         "printScreen",
                                         "scrollLock",
                                         "pause",
                                         "insert",
                                         "home",
                                         "pageUp",
                                         "delete",
                                         "end",
                                         "pageDown",
                                         "right",
                                         "left",
                                         "down",
                                         "up",
                                         "numLock",
                                         "numpadDivide",
                                         "numpadMultiply",
                                         "numpadMinus",
                                         "numpadPlus",
                                         "numpadEnter",
                                         "numpad1",
                                         "numpad2",
                                         "numpad3",
                                         "numpad4",
                                         "numpad5",
                                         "numpad6",
                                         "numpad7",
                                         "numpad8",
                                         "numpad9",
                                         "numpad0",
                                         "numpadPeriod",
                                         "leftCtrl",
                                         "leftShift",
                                         "leftAlt",
                                         "leftMeta",
                                         "rightCtrl",
                                         "rightShift",
                                         "rightAlt",
                                         "rightMeta"};

// In the order of MouseButton, because ReadControl uses the position found here as the index into
// mouseHeld.
constexpr std::string_view mouseControls[] = {"leftButton", "rightButton", "middleButton"};

// Indexed by GamepadButton.
constexpr std::string_view gamepadButtons[] = {
    "buttonSouth",     "buttonEast",   "buttonWest",    "buttonNorth", "select",    "start",     "leftStickPress",
    "rightStickPress", "leftShoulder", "rightShoulder", "dpad/up",     "dpad/down", "dpad/left", "dpad/right"};

// The controls that ReadGamepad works out by name from axes or from several buttons, so their
// order does not matter.
constexpr std::string_view gamepadValues[] = {"leftStick", "rightStick", "dpad", "leftTrigger", "rightTrigger"};

// Sticks rest a little off centre and rarely reach the rim, so the inner and outer parts of their travel are cut.
constexpr float stickDeadZone = 0.125f;
constexpr float stickFullAt = 0.925f;

// Gives -1 for a name that is not in the list, so a result must be checked before it is used as an
// index.
template <size_t count>
int IndexOf(const std::string_view (&names)[count], std::string_view name) {
    for (size_t i = 0; i < count; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Both parts are views into the path that was split, so they must not outlive its characters.
struct ControlPath {
    std::string_view device;
    std::string_view control;
};

// "<Mouse>/leftButton" has ">/" at 6, which gives "Mouse" from 1 to 5 and "leftButton" from 8 on.
// Only the form is checked here; IsControl checks the names.
std::optional<ControlPath> Split(std::string_view path) {
    if (!path.starts_with('<')) return std::nullopt;
    const size_t close = path.find(">/");
    if (close == std::string_view::npos) return std::nullopt;
    return ControlPath{path.substr(1, close - 1), path.substr(close + 2)};
}

// Works on the length and not on each axis, so the direction is kept: (0.3, 0.4) has length 0.5,
// which scales to 0.46875, and the result is (0.28125, 0.375).
Vec2 DeadZoned(Vec2 stick) {
    const float length = glm::length(stick);
    // Also keeps a centred stick, with length 0, away from the division below.
    if (length <= stickDeadZone) return Vec2{0};
    const float scaled = std::min((length - stickDeadZone) / (stickFullAt - stickDeadZone), 1.0f);
    return stick * (scaled / length);
}

// Compares squared lengths, which order the same way as lengths. On a tie the first value stays.
Vec2 Stronger(Vec2 a, Vec2 b) {
    return glm::dot(b, b) > glm::dot(a, a) ? b : a;
}

Vec2 Pressed(bool down) {
    return {down ? 1.0f : 0.0f, 0};
}

}  // namespace

Input::Input() : System(Phase::Input) {}

Input::~Input() = default;

// A key gets an entry with its first event, so one that was never touched, or a name that does not
// exist, reads as up and not as an error.
bool Input::IsKeyHeld(std::string_view key) const {
    if (IsHeld()) return false;
    const auto found = keys.find(key);
    return found != keys.end() && found->second.held;
}

// Stays true for the rest of the frame even when the key has already gone up again, since Apply
// sets the two flags separately.
bool Input::WasKeyPressed(std::string_view key) const {
    if (IsHeld()) return false;
    const auto found = keys.find(key);
    return found != keys.end() && found->second.pressed;
}

bool Input::WasKeyReleased(std::string_view key) const {
    if (IsHeld()) return false;
    const auto found = keys.find(key);
    return found != keys.end() && found->second.released;
}

// The span points at a constant array, so it stays valid for the whole run.
std::span<const std::string_view> Input::KeyNames() {
    return keyNames;
}

// The check that ReadControl and WriteControl share. Names are compared exactly, upper and lower
// case included.
bool Input::IsControl(std::string_view path) {
    const auto split = Split(path);
    if (!split) return false;
    if (split->device == "Keyboard") return IndexOf(keyNames, split->control) >= 0;
    if (split->device == "Mouse") return IndexOf(mouseControls, split->control) >= 0;
    if (split->device == "Gamepad") {
        return IndexOf(gamepadButtons, split->control) >= 0 || IndexOf(gamepadValues, split->control) >= 0;
    }
    return false;
}

Vec2 Input::ReadControl(std::string_view path) const {
    // Comes before the test for a hold, so a wrong path throws whether or not the input is held.
    // It also ensures that the split and the index lookups below succeed.
    if (!IsControl(path)) throw std::invalid_argument(fmt::format("no control is called \"{}\"", path));
    if (IsHeld()) return Vec2{0};
    const ControlPath split = *Split(path);
    Vec2 value{0};
    if (split.device == "Keyboard") {
        value = Pressed(IsKeyHeld(split.control));
    } else if (split.device == "Mouse") {
        value = Pressed(mouseHeld[IndexOf(mouseControls, split.control)]);
    } else {
        value = ReadGamepad(split.control);
    }
    // A written value competes with the device and does not replace it: a stick pushed to 0.5
    // loses to an on-screen 0.8 and wins over 0.3.
    if (const auto found = written.find(path); found != written.end()) value = Stronger(value, found->second);
    return value;
}

// Works out the control for each connected gamepad and keeps the strongest value, so an idle
// gamepad does not mask one in use. With no gamepad the result is zero.
Vec2 Input::ReadGamepad(std::string_view control) const {
    Vec2 strongest{0};
    for (const auto& entry : gamepads) {
        const Gamepad& pad = entry.second;
        Vec2 value{0};
        const auto& axes = pad.axes;
        const auto held = [&pad](GamepadButton button) { return pad.buttons[static_cast<int>(button)]; };
        if (control == "leftStick") {
            // The numbers into axes follow GamepadAxis: 0 and 1 are the left stick, 2 and 3 the
            // right one, 4 and 5 the triggers. Only sticks get the dead zone.
            value = DeadZoned({axes[0], axes[1]});
        } else if (control == "rightStick") {
            value = DeadZoned({axes[2], axes[3]});
        } else if (control == "leftTrigger") {
            value = {axes[4], 0};
        } else if (control == "rightTrigger") {
            value = {axes[5], 0};
        } else if (control == "dpad") {
            // Opposite directions cancel out. Right and up together make (1, 1), which is
            // normalised so that a diagonal is no stronger than a single direction.
            value = Normalized(Vec2{float(held(GamepadButton::DpadRight)) - float(held(GamepadButton::DpadLeft)),
                                    float(held(GamepadButton::DpadUp)) - float(held(GamepadButton::DpadDown))});
        } else {
            // ReadControl has already checked the name, so what is left here is in gamepadButtons
            // and the index cannot be -1.
            value = Pressed(pad.buttons[IndexOf(gamepadButtons, control)]);
        }
        strongest = Stronger(strongest, value);
    }
    return strongest;
}

// Unlike the raw events this is not queued: the next ReadControl sees it, and Step does not clear
// it. A value written during a hold is kept and shows once the hold ends.
void Input::WriteControl(std::string_view path, Vec2 value) {
    if (!IsControl(path)) throw std::invalid_argument(fmt::format("no control is called \"{}\"", path));
    // Zero means that the on-screen control was let go. Removing the entry keeps the map down to
    // the controls in use.
    if (value == Vec2{0}) {
        if (const auto found = written.find(path); found != written.end()) written.erase(found);
        return;
    }
    written.insert_or_assign(std::string(path), value);
}

// The name is copied, since the event waits in the queue after the caller's view may have gone.
void Input::OnKey(std::string_view key, bool down) {
    Queue({.kind = Raw::Key, .name = std::string(key), .down = down});
}

void Input::OnText(std::string_view typed) {
    Queue({.kind = Raw::Text, .name = std::string(typed)});
}

void Input::OnMouseMove(Vec2 pixels) {
    Queue({.kind = Raw::MouseMove, .value = pixels});
}

// The position travels with the button, so a press lands in the right place even when no move came
// before it.
void Input::OnMouseButton(MouseButton button, bool down, Vec2 pixels) {
    Queue({.kind = Raw::MouseButton, .control = static_cast<int>(button), .down = down, .value = pixels});
}

void Input::OnMouseWheel(Vec2 steps) {
    Queue({.kind = Raw::Wheel, .value = steps});
}

void Input::OnFingerDown(int64_t finger, Vec2 pixels) {
    Queue({.kind = Raw::FingerDown, .device = finger, .value = pixels});
}

void Input::OnFingerMove(int64_t finger, Vec2 pixels) {
    Queue({.kind = Raw::FingerMove, .device = finger, .value = pixels});
}

void Input::OnFingerUp(int64_t finger, Vec2 pixels) {
    Queue({.kind = Raw::FingerUp, .device = finger, .value = pixels});
}

// Apply reads the position on the axis from value.x alone.
void Input::OnGamepadAxis(int gamepad, GamepadAxis axis, float value) {
    Queue({.kind = Raw::Axis, .device = gamepad, .control = static_cast<int>(axis), .value = {value, 0}});
}

void Input::OnGamepadButton(int gamepad, GamepadButton button, bool down) {
    Queue({.kind = Raw::Button, .device = gamepad, .control = static_cast<int>(button), .down = down});
}

void Input::OnGamepadAdded(int gamepad) {
    Queue({.kind = Raw::Added, .device = gamepad});
}

void Input::OnGamepadRemoved(int gamepad) {
    Queue({.kind = Raw::Removed, .device = gamepad});
}

// Queues ordinary releases, so the released flags and the FingerUp notifications come from the
// next Step as for a real release. What counts as down is the state after the last Step.
void Input::OnReleaseAll() {
    for (const auto& [name, state] : keys) {
        if (state.held) OnKey(name, false);
    }
    for (int button = 0; button < 3; ++button) {
        if (mouseHeld[button]) OnMouseButton(static_cast<MouseButton>(button), false, mousePosition);
    }
    for (const Pointer& pointer : pointers) {
        // The mouse's pointer has device -1 and is skipped, because the button release queued
        // above already ends it.
        if (pointer.device >= 0) OnFingerUp(pointer.device, pointer.finger.position);
    }
}

void Input::Hold(const Trackable& owner) {
    // Each owner is listed once, so a single Release undoes repeated calls of Hold by the same
    // owner.
    if (std::ranges::find(holders, owner.GetLifetime()) == holders.end()) holders.push_back(owner.GetLifetime());
}

void Input::Release(const Trackable& owner) {
    // An owner that held nothing changes nothing, and while another hold remains the keys stay as
    // they are.
    if (std::erase(holders, owner.GetLifetime()) == 0 || IsHeld()) return;
    // What went down in this frame went to the holder, which may have let go because of it: the enter that closes
    // a card must not also press the button below it.
    for (auto& [name, state] : keys) state.pressed = false;
    // Typed text goes the same way as the presses. The held flags are left alone, so a key that is
    // still down reads as held from now on.
    text.clear();
}

// A holder that was destroyed without calling Release stops counting at once, even before Step
// drops it from the list.
bool Input::IsHeld() const {
    return !bypassHold && std::ranges::any_of(holders, &Lifetime::IsAlive);
}

// The order matters: the marks of the last frame go first, then the events set new ones, and the
// action maps are evaluated last.
void Input::Step() {
    std::erase_if(holders, [](Lifetime holder) { return !holder.IsAlive(); });
    for (auto& [name, state] : keys) state.pressed = state.released = false;
    text.clear();
    scroll = Vec2{0};
    auto& states = Service<Pointers>().Edit();
    // A lifted pointer stays in the list for the rest of the frame in which it was released, so
    // that readers can see the release. It goes here, one Step later.
    std::erase_if(states, [](const PointerState& state) { return !state.down; });
    for (PointerState& state : states) state.pressed = state.released = false;

    // Events raised from here may queue more; those wait for the next frame.
    std::vector<Raw> events;
    // Swapping leaves pending empty for new events and keeps the loop below off a vector that
    // might grow under it.
    events.swap(pending);
    for (const Raw& event : events) Apply(event);
    // Raises the moves that no PointerUp has raised already, each with the finger's latest
    // position.
    RaiseMoves();

    // Must come before the loop, because the map pointer may only be followed while its asset
    // lives.
    std::erase_if(enabledMaps, [](const EnabledMap& entry) { return !entry.asset.IsAlive(); });
    // Goes through a copy, because what an evaluation sets off may enable or disable maps and so
    // change enabledMaps. For the same reason each asset is tested again just before its map is
    // used.
    for (const auto maps = enabledMaps; const EnabledMap& entry : maps) {
        if (entry.asset.IsAlive() && entry.map->IsEnabled()) entry.map->Evaluate();
    }
}

// Enabling a map twice adds it once, so it is not evaluated twice in a frame. The asset's lifetime
// is stored beside the plain pointer to tell when that pointer may no longer be used.
void Input::Enable(InputActionMap& map) {
    if (std::ranges::none_of(enabledMaps, [&map](const EnabledMap& entry) { return entry.map == &map; })) {
        enabledMaps.push_back({map.asset->GetLifetime(), &map});
    }
}

void Input::Disable(InputActionMap& map) {
    std::erase_if(enabledMaps, [&map](const EnabledMap& entry) { return entry.map == &map; });
}

void Input::Apply(const Raw& event) {
    switch (event.kind) {
        case Raw::Key: {
            // Creates the entry on the key's first event, with all three flags false.
            KeyState& state = keys[event.name];
            // Only a change counts, so the repeated downs of a key that is kept down do not press
            // it again. Down and up in one frame leave pressed and released true and held false.
            if (event.down && !state.held) state.pressed = true;
            if (!event.down && state.held) state.released = true;
            state.held = event.down;
            break;
        }
        case Raw::Text:
            // Appends, since one frame can bring several pieces of text.
            text += event.name;
            break;
        case Raw::MouseMove:
            mousePosition = event.value;
            // Only a held left button makes the mouse a pointer; otherwise a move changes nothing
            // but mousePosition.
            if (mouseHeld[0]) PointerMove(-1, event.value);
            break;
        case Raw::MouseButton: {
            mousePosition = event.value;
            bool& held = mouseHeld[event.control];
            // A repeated press or release is dropped here, so it cannot start or end the pointer
            // twice.
            if (held == event.down) break;
            held = event.down;
            if (event.control != static_cast<int>(MouseButton::Left)) break;
            if (event.down) {
                PointerDown(-1, event.value);
            } else {
                PointerUp(-1, event.value);
            }
            break;
        }
        case Raw::Wheel:
            scroll += event.value;
            break;
        case Raw::FingerDown:
            PointerDown(event.device, event.value);
            break;
        case Raw::FingerMove:
            PointerMove(event.device, event.value);
            break;
        case Raw::FingerUp:
            PointerUp(event.device, event.value);
            break;
        case Raw::Axis:
            // The index operator creates a gamepad that was not announced, with its other axes and
            // buttons at rest.
            gamepads[static_cast<int>(event.device)].axes[event.control] = event.value.x;
            break;
        case Raw::Button:
            gamepads[static_cast<int>(event.device)].buttons[event.control] = event.down;
            break;
        case Raw::Added:
            // Keeps the state of a gamepad that has already sent events, where an assignment would
            // reset it.
            gamepads.try_emplace(static_cast<int>(event.device));
            break;
        case Raw::Removed:
            // Its axes and buttons go with it, so nothing stays pressed on a gamepad that was
            // unplugged.
            gamepads.erase(static_cast<int>(event.device));
            break;
    }
}

// The result points into the pointers vector, so it must not be used after something is added to
// or erased from it. Null means that the device is not down.
Input::Pointer* Input::FindPointer(int64_t device) {
    for (Pointer& pointer : pointers) {
        if (pointer.device == device) return &pointer;
    }
    return nullptr;
}

void Input::PointerDown(int64_t device, Vec2 pixels) {
    if (FindPointer(device)) PointerUp(device, pixels);  // a lost release
    auto& states = Service<Pointers>().Edit();
    int id = 0;
    // The mouse has device -1 and keeps id 0. If fingers 1 and 2 were down and 1 was lifted in
    // this frame, a new finger gets 3; from the next frame on, 1 is free again.
    if (device >= 0) {
        // The lowest number that no pointer of this frame uses, so that a released id is not reused in its frame.
        id = 1;
        while (std::ranges::any_of(states, [id](const PointerState& state) { return state.id == id; })) ++id;
    }
    // Three copies of this finger are kept: with its device in pointers, in fingers for Fingers(),
    // and as a state in the Pointers service. Later moves and the release must update all three.
    const Finger finger{.id = id, .position = pixels, .pressPosition = pixels};
    pointers.push_back({device, finger});
    fingers.push_back(finger);

    PointerState* state = nullptr;
    for (PointerState& existing : states) {
        if (existing.id == id) state = &existing;  // the mouse, released and pressed again in one frame
    }
    // In the assignment that follows, the old released flag is read before the state is
    // overwritten, so a release earlier in the frame is not lost.
    if (!state) state = &states.emplace_back();
    *state = {.id = id,
              .position = pixels,
              .pressPosition = pixels,
              .down = true,
              .pressed = true,
              .released = state->released};
    // Raised last, so a handler finds the new finger in both lists. A hold silences only the
    // notification.
    if (!IsHeld()) FingerDown.Raise(finger);
}

// Updates the positions at once but only marks the move, so several moves in a row become one
// notification with the last position.
void Input::PointerMove(int64_t device, Vec2 pixels) {
    Pointer* pointer = FindPointer(device);
    // A device that is not down is ignored, and so is a move to the same place, which would
    // otherwise raise an empty notification.
    if (!pointer || pointer->finger.position == pixels) return;
    pointer->finger.position = pixels;
    pointer->moved = true;
    for (Finger& finger : fingers) {
        if (finger.id == pointer->finger.id) finger.position = pixels;
    }
    for (PointerState& state : Service<Pointers>().Edit()) {
        if (state.id == pointer->finger.id && state.down) state.position = pixels;
    }
}

void Input::PointerUp(int64_t device, Vec2 pixels) {
    // Brings the finger to where it was lifted, so that FingerUp and the stored state carry the
    // final position.
    PointerMove(device, pixels);
    // Makes FingerMove arrive before the FingerUp of the same finger.
    RaiseMoves();
    // Looked up only now, after the handlers have run, so the pointer is not one from before their
    // changes.
    Pointer* pointer = FindPointer(device);
    if (!pointer) return;
    // A copy, because the erase below destroys the original while its id and position are still
    // needed.
    const Finger finger = pointer->finger;
    std::erase_if(pointers, [device](const Pointer& each) { return each.device == device; });
    std::erase_if(fingers, [&finger](const Finger& each) { return each.id == finger.id; });
    for (PointerState& state : Service<Pointers>().Edit()) {
        if (state.id == finger.id && state.down) {
            state.down = false;
            state.released = true;
        }
    }
    // By now the finger is gone from Fingers(), so a handler sees only those that remain. Its
    // state in the service stays, marked as released.
    if (!IsHeld()) FingerUp.Raise(finger);
}

void Input::RaiseMoves() {
    // The fingers are copied before the first notification, so a handler cannot disturb the loop
    // over pointers.
    std::vector<Finger> moved;
    for (Pointer& pointer : pointers) {
        if (pointer.moved) moved.push_back(pointer.finger);
        // Cleared during a hold too, so a move made then is not raised late when the hold ends.
        pointer.moved = false;
    }
    if (IsHeld()) return;
    for (const Finger& finger : moved) FingerMove.Raise(finger);
}

}  // namespace ink
