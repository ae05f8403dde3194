/*
 * Ties an obstacle's life cycle to the NavigationSystem: enabling adds it, disabling removes it,
 * and a new pose, centre or size only reports a move, which the system settles in a later step.
 */
#include "engine/navigation/NavObstacle.h"

#include "engine/content/Fields.h"
#include "engine/navigation/NavigationSystem.h"

namespace ink {

INK_REGISTER(NavObstacle);

void NavObstacle::Describe(Fields& fields) {
    fields("size", size)("center", center);
}

void NavObstacle::SetCenter(Vec3 value) {
    center = value;
    OnTransformChanged();
}

void NavObstacle::SetSize(Vec3 value) {
    size = value;
    OnTransformChanged();
}

Shape NavObstacle::WorldShape() const {
    const Transform& pose = transform();
    // The absolute value keeps the half extents positive under mirroring: a size of 2 with a scale
    // of -3 gives 3.
    return Shape{pose.TransformPoint(center), pose.Rotation(), glm::abs(size * pose.Scale()) * 0.5f, 0};
}

void NavObstacle::OnEnable() {
    Service<NavigationSystem>().Add(*this);
}

void NavObstacle::OnDisable() {
    Service<NavigationSystem>().Remove(*this);
}

void NavObstacle::OnTransformChanged() {
    if (IsActiveAndEnabled()) Service<NavigationSystem>().Moved(*this);
}

}  // namespace ink
