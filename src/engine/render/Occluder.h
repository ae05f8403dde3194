#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace ink {

/// A box inside the solid surfaces of a model, which hides from the cameras whatever lies wholly behind it, as the back
/// and sides of a shelving unit hide its goods. It belongs on the object of the MeshRenderer that shows those surfaces
/// and hides only while that renderer is drawn, and drawn solid. The box must lie within what the model shows, bevels
/// included, or things would vanish behind thin air. An object may have several.
///
/// Fields: "size" and "center", in the object's space.
class Occluder final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The box in the object's space, or nothing while its renderer is hidden or see-through.
    std::optional<Bounds> SolidBox() const;

    Vec3 size{0};
    Vec3 center{0};

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ink
