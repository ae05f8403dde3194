#pragma once

#include <optional>

#include "engine/navigation/NavPath.h"

/// Questions to the walkable surface. Before a NavSurface is built there is none.
namespace ink::Navigation {

/// The nearest walkable point within `maxDistance`, at floor height.
std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance);

/// An end that lies a little off the surface (0.75 m to the side, 1.5 m above) stands for the nearest point on it.
NavPath CalculatePath(Vec3 from, Vec3 to);

}  // namespace ink::Navigation
