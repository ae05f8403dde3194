#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace ink {

class DrawList;

/// A soft dark patch that grounds a piece of furniture or a person. Without a `size` it lies under the meshes on its
/// object and below it; with one it is centred on the object's origin. It is not drawn while the object is tilted.
class ContactShadow final : public Component {
public:
    void Describe(Fields& fields) override;

    void Draw(DrawList& list);

    std::optional<Vec2> size;  // along the object's x and z
    bool round = false;
    float strength = 0.42f;
    float softness = 0.4f;  // metres over which the edge fades

private:
    void OnEnable() override;
    void OnDisable() override;
    Bounds Measure() const;

    std::optional<Bounds> footprint;  // in the object's space, measured when first drawn
};

}  // namespace ink
