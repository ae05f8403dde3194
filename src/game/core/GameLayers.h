#pragma once

/// The scene's layers. Content gives them by number.
namespace ink::layers {

inline constexpr int solid = 0;  // the default; the only layer that blocks the aim
inline constexpr int ignoreAim = 2;
inline constexpr int interface = 5;
inline constexpr int interactable = 6;
inline constexpr int tool = 7;  // in the player's hands, drawn over the world
inline constexpr int player = 8;
inline constexpr int character = 9;
inline constexpr int smallInteractable = 10;
inline constexpr int floor = 11;
inline constexpr int wall = 12;
inline constexpr int passThroughInterface = 13;  // interface that lets taps reach the world
inline constexpr int closeUp = 14;               // seen only by the tattoo camera
inline constexpr int wing = 15;                  // the hotel wing's looks, drawn while the wing is in sight
inline constexpr int flatSurface = 20;           // carries small furniture
inline constexpr int ceiling = 21;
inline constexpr int specialSpace = 22;

}  // namespace ink::layers
