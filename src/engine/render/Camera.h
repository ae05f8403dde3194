#pragma once

#include <optional>

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace ink {

/// A view along its object's forward that fills the screen. Of the enabled cameras that are no overlay, the one of the
/// highest depth is shown; overlays of a higher depth still are drawn over it in order.
///
/// Screen points are pixels from the bottom left, with z as the distance in front of the camera.
class Camera final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The enabled camera that is marked "main", or null.
    static Camera* Main();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 point) const;
    Vec3 ScreenToWorldPoint(Vec3 point) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vec2 point) const;

    float fieldOfView = 60;  // vertical
    bool orthographic = false;
    float orthographicSize = 5;  // half the height of the view
    float nearClip = 0.05f;
    float farClip = 300;
    LayerMask cullingMask = LayerMask::All();
    int depth = 0;
    /// Keeps the picture so far and draws over it, so that held things never sink into walls.
    bool overlay = false;
    /// Shown in place of the sky.
    std::optional<Color> background;
    bool main = false;

private:
    void OnEnable() override;
    void OnDisable() override;
    /// Half the view's width and height at some distance.
    Vec2 HalfExtent(float distance) const;
};

}  // namespace ink
