/*
 * Turns a camera's pose and lens settings into view and projection matrices, and converts points
 * between the world and the screen. OnEnable and OnDisable put the camera into the RenderScene and
 * take it out again, and Main() searches that same set. ProjectionMatrix() and HalfExtent() must
 * keep the same limits on field of view and height, because one carries a point to the screen and
 * the other carries it back.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/Fields.h"
#include "engine/render/RenderScene.h"

namespace ink {

INK_REGISTER(Camera);

namespace {

float AspectOfScreen() {
    // Without a world the shape matches the 1280 by 720 that ScreenSize() falls back to.
    if (!World::Exists()) return 16.0f / 9.0f;
    const IVec2 size = World::Current().ScreenSize();
    return size.y > 0 ? float(size.x) / float(size.y) : 1.0f;
}

Vec2 ScreenSize() {
    return World::Exists() ? Vec2{World::Current().ScreenSize()} : Vec2{1280, 720};
}

}  // namespace

void Camera::Describe(Fields& fields) {
    fields("fieldOfView", fieldOfView)("orthographic", orthographic)("orthographicSize", orthographicSize);
    fields("nearClip", nearClip)("farClip", farClip)("cullingMask", cullingMask)("depth", depth);
    fields("overlay", overlay)("background", background)("main", main);
}

Camera* Camera::Main() {
    if (!World::Exists()) return nullptr;
    RenderScene* scene = World::Current().Find<RenderScene>();
    if (!scene) return nullptr;
    for (Camera* camera : scene->All<Camera>()) {
        if (camera->main) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() {
    Service<RenderScene>().Add(this);
}

void Camera::OnDisable() {
    Service<RenderScene>().Remove(this);
}

Mat4 Camera::ViewMatrix() const {
    // The camera's own scale must not stretch what it sees.
    const Mat4 pose = glm::translate(Mat4{1}, transform().Position()) * glm::mat4_cast(transform().Rotation());
    return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = AspectOfScreen();
    // The far plane stays at least 0.001 beyond the near one, or the depth range would divide by
    // zero. A farClip of 0 with a nearClip of 0.05 gives 0.05 to 0.051.
    const float nearest = std::max(nearClip, 0.001f);
    const float farthest = std::max(farClip, nearest + 0.001f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 0.001f);
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearest, farthest);
    }
    return glm::perspectiveLH_NO(glm::radians(glm::clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearest, farthest);
}

// With a 90 degree field of view and a distance of 2, h is tan(45°) * 2 = 2. An orthographic view
// ignores the distance.
Vec2 Camera::HalfExtent(float distance) const {
    const float h = orthographic ? std::max(orthographicSize, 0.001f)
                                 : std::tan(glm::radians(glm::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f) * distance;
    return {h * AspectOfScreen(), h};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    const Vec3 local = Vec3{ViewMatrix() * Vec4{point, 1}};
    const Vec4 clip = ProjectionMatrix() * Vec4{local, 1};
    // In perspective w is the distance in front, so a point in the camera's own plane would divide
    // by zero. Behind the camera w is negative and mirrors the result, which callers can tell by a
    // negative z.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const Vec2 ndc = Vec2{clip} / w;
    return {(ndc * 0.5f + 0.5f) * ScreenSize(), local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
    const Vec2 ndc = Vec2{point} / ScreenSize() * 2.0f - 1.0f;
    const Vec3 local{ndc * HalfExtent(point.z), point.z};
    return transform().Position() + transform().Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    const Vec3 start = ScreenToWorldPoint({point, nearClip});
    if (orthographic) return {start, transform().Forward()};
    // The view widens in proportion to distance, so two points under the same pixel, one unit of
    // depth apart, give the ray's direction.
    return {start, Normalized(ScreenToWorldPoint({point, nearClip + 1}) - start)};
}

}  // namespace ink
