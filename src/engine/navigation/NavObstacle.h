#pragma once

#include "engine/physics/Shape.h"
#include "engine/scene/Component.h"

namespace ink {

/// A box that is carved out of the walkable surface while it is enabled, with no need for a rebuild: the tiles that it
/// touches are built again in the next frame. One that moves is carved anew when it has come to rest. Agents step over
/// one that is lower than a step.
class NavObstacle final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Both in the object's own space.
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);
    Vec3 Size() const { return size; }
    void SetSize(Vec3 value);

    Shape WorldShape() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

    Vec3 center{0};
    Vec3 size{1};
};

}  // namespace ink
