#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Texture.h"
#include "engine/paint/PaintTexture.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace ink {

/// A world with pictures to paint on. The pictures that sprites start from and the masks live as long as the test.
class PaintKitTest : public WorldTest {
protected:
    ~PaintKitTest() override { world.reset(); }

    /// A texture that lives as long as the test.
    const Texture& Keep(Image image);
    /// A picture of one colour with a mask that lets through only the pixels for which `inside` holds.
    const Texture& MaskOf(IVec2 size, const std::function<bool(int x, int y)>& inside);

    /// A world sprite one unit tall per 100 pixels, showing a picture of one colour, with a paint texture.
    SceneObject& AddCanvas(IVec2 size, Pixel fill = {}, Vec3 position = Vec3{0}, std::string name = "Canvas");
    static PaintTexture& TextureOf(SceneObject& object) { return *object.GetComponent<PaintTexture>(); }

    std::vector<std::unique_ptr<Texture>> kept;
};

/// The pixel's centre lies within `radius` of the segment from `a` to `b`: the stamp's shape, worked out plainly.
bool WithinStroke(int x, int y, Vec2 a, Vec2 b, float radius);

constexpr Pixel clearPixel{0, 0, 0, 0};
constexpr Pixel redPixel{230, 30, 30, 255};
constexpr Pixel bluePixel{30, 60, 230, 255};
constexpr Pixel greenPixel{40, 200, 60, 255};

}  // namespace ink
