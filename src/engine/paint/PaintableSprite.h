#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"

namespace ink {

class Camera;
class PaintTexture;

/// Lets the brush reach the paint texture of a sprite in the world or of a picture on a screen canvas, on the same
/// object, while this is enabled. Switching it off keeps the paint and the counts and stops more from coming.
class PaintableSprite final : public Component {
public:
    /// The enabled ones of the current world, in the order in which they were enabled.
    static const std::vector<Ref<PaintableSprite>>& AllEnabled();

    PaintTexture* Texture() const;

    /// Where a point of the screen (pixels from the bottom left) lies on the picture's plane, in picture pixels (y
    /// down from the top left). It may lie beyond the picture. Nothing when the plane is not in front of the camera,
    /// or an interface picture is not shown. A world sprite needs the camera that shows it.
    std::optional<Vec2> PixelAt(Vec2 screen, const Camera* camera) const;
    /// The same, only when the point lies on the picture.
    std::optional<Vec2> PixelUnder(Vec2 screen, const Camera* camera) const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ink
