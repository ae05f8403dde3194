/*
 * Builds the pictures, masks and canvases for the paint tests, and keeps the textures in one list
 * because sprites and masks refer to them without owning them.
 */
#include "PaintFixture.h"

#include "engine/render/SpriteRenderer.h"

namespace ink {

const Texture& PaintKitTest::Keep(Image image) {
    // Each texture has its own place on the heap, so references handed out earlier stay valid when
    // the list grows.
    return *kept.emplace_back(std::make_unique<Texture>(std::move(image)));
}

const Texture& PaintKitTest::MaskOf(IVec2 size, const std::function<bool(int x, int y)>& inside) {
    Image mask(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) mask.At(x, y) = inside(x, y) ? Pixel{255, 255, 255, 255} : clearPixel;
    }
    return Keep(std::move(mask));
}

SceneObject& PaintKitTest::AddCanvas(IVec2 size, Pixel fill, Vec3 position, std::string name) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.transform().SetPosition(position);
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = &Keep(Image(size, fill));
    sprite.size = Vec2(size) / 100.0f;
    object.AddComponent<PaintTexture>();
    return object;
}

bool WithinStroke(int x, int y, Vec2 a, Vec2 b, float radius) {
    const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
    const Vec2 d = b - a;
    const float length2 = glm::dot(d, d);
    // A dot has a length of zero, which would divide by zero, so its start point is used.
    const float t = length2 > 0 ? glm::clamp(glm::dot(p - a, d) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + d * t)) <= radius;
}

}  // namespace ink
