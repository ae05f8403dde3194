#pragma once

#include "engine/image/Texture.h"
#include "engine/render/Renderer.h"

namespace ink {

/// Shows an unlit picture, centred in its object's xy plane. It reads rightly when seen along the object's forward.
/// Without a picture it shows nothing, so that one made before its picture is known stays unseen until it has one.
class SpriteRenderer final : public FlatRenderer {
public:
    void Describe(Fields& fields) override;

    Bounds LocalBounds() const override;
    void Draw(DrawList& list, const Camera& camera) override;

    /// What the picture covers in the object's space.
    Rect LocalRect() const;

    Ref<const Texture> sprite;
    /// The picture is as large as fits into this, keeping its proportions.
    Vec2 size{1};
};

}  // namespace ink
