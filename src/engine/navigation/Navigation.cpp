/*
 * Answers questions from the system's current mesh; without one, a sample is empty and a path is
 * Invalid.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"

namespace ink::Navigation {

std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance) {
    const NavMesh* mesh = Service<NavigationSystem>().Mesh();
    // Written as a negation so that NaN is refused too.
    if (!mesh || !(maxDistance >= 0)) return std::nullopt;
    const auto nearest = mesh->Nearest(point, Vec3{maxDistance});
    if (!nearest) return std::nullopt;
    const Vec3 onFloor = mesh->OnFloor(nearest->second);
    // The search reaches equally far along each axis, so a hit at (0.9, 0, 0.9) for a distance of
    // 1 is really 1.27 away and is refused.
    if (Distance(onFloor, point) > maxDistance) return std::nullopt;
    return onFloor;
}

NavPath CalculatePath(Vec3 from, Vec3 to) {
    const NavMesh* mesh = Service<NavigationSystem>().Mesh();
    return mesh ? mesh->Path(from, to) : NavPath{};
}

}  // namespace ink::Navigation
