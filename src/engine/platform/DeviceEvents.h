#pragma once

#include <string_view>

#include "engine/base/Math.h"

namespace ink {

enum class MouseButton;
enum class GamepadAxis;
enum class GamepadButton;

/// Made-up device events for the development driver and for tests. They join the platform's own queue, so that the
/// next PlatformEvents::Pump takes them down the same path as a real key, finger or window. A PlatformEvents must be
/// running; without one these throw std::logic_error.
///
/// Positions are pixels from the bottom left of the screen, as the game sees them.
namespace DeviceEvents {

/// Key names as Input knows them: "w", "1", "space", "leftShift". Throws std::invalid_argument for another name.
void KeyDown(std::string_view key);
void KeyUp(std::string_view key);
void Text(std::string_view typed);

void MouseMove(Vec2 pixels);
void MouseButton(ink::MouseButton button, bool down, Vec2 pixels);
void MouseWheel(Vec2 steps);

/// `finger` is any number that names the finger until it is up.
void FingerDown(int finger, Vec2 pixels);
void FingerMove(int finger, Vec2 pixels);
void FingerUp(int finger, Vec2 pixels);

/// Plugs in a gamepad that the platform takes for a real one, and gives its number.
int ConnectGamepad();
/// A stick's `value` is -1..1 with y up; a trigger's is 0..1. A gamepad from ConnectGamepad moves its own stick;
/// for any other number, the event alone is made up.
void GamepadAxis(int gamepad, ink::GamepadAxis axis, float value);
void GamepadButton(int gamepad, ink::GamepadButton button, bool down);
void DisconnectGamepad(int gamepad);

void FocusLost();
void FocusGained();
/// The window's new size in pixels.
void Resized(IVec2 pixels);
/// The player closes the window.
void Close();

}  // namespace DeviceEvents
}  // namespace ink
