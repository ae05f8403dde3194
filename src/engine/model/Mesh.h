#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace ink {

class Texture;

struct Vertex {
    Vec3 position{0};
    Vec3 normal = worldUp;
    Vec2 uv{0};                                        // (0, 0) is the picture's top left corner; it repeats beyond 1
    std::array<uint8_t, 4> color{255, 255, 255, 255};  // sRGB with straight alpha; multiplies the texture
    float glow = 0;                                    // 0 is lit by the scene, 1 shows its colour in any light
};

/// Triangles that are drawn in one call. Only their fronts show: cross(b - a, c - a) points out of the surface, which
/// is clockwise to the viewer.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    const Texture* texture = nullptr;  // null is plain white
    bool transparent = false;          // to be blended over what is behind it
    std::string slot;                  // names the surface for a material swap; usually empty
    Bounds bounds;
};

}  // namespace ink
