#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/image/Image.h"

namespace ink {

class Texture;

/// The whole of a texture. `min` is the top left of the part shown.
inline constexpr Rect wholeTexture{{0, 0}, {1, 1}};

/// A rectangle with smooth round corners: a panel, a border, a disc, a ring or a soft shadow.
struct RoundedRect {
    Rect rect;
    Color color;
    float radius = 0;                  // at most half the shorter side is used
    float border = 0;                  // above 0: only a band this wide inside the edge
    float softness = 0;                // the edge fades over this width, centred on it
    std::optional<Color> bottomColor;  // makes a vertical gradient
    const Texture* texture = nullptr;
    Rect uv = wholeTexture;
};

/// Flat, unlit, blended shapes in painting order: the interface, sprites, labels and particles.
///
/// Shapes are given in a plane with y up and pass through the present transform into the list's space, which is pixels
/// from the bottom left for the screen, and the world otherwise. Both sides are visible. Shapes that share a texture
/// or have none are drawn together wherever the order allows, and clipping never splits a batch.
class DrawList {
public:
    struct Corner {
        Vec3 position{0};
        Vec2 uv{0};
        Color color;
    };

    /// What the graphics card gets.
    struct Vertex {
        Vec3 position{0};
        Vec2 uv{0};
        Vec4 color{1};
        Vec4 box{0, 0, 1, 1};  // offset from a rounded rectangle's centre, and its half size
        /// Radius (a distance field's threshold instead), softness, border, and the use of the texture (TextureUse).
        Vec4 edge{0};
    };

    /// One draw call.
    struct Batch {
        const Texture* texture = nullptr;
        std::vector<uint32_t> indices;
        Rect area;  // covered in x and y
    };

    /// On the screen a shape may join an earlier batch when nothing in between overlaps it.
    enum class Space { Screen, World };

    explicit DrawList(Space listSpace = Space::Screen) : space(listSpace) {}

    /// Empties the list and resets transform and clip.
    void Clear();
    void SetTransform(const Mat4& matrix) { transform = matrix; }
    /// Cuts what follows to a rectangle in the list's space. For screen lists.
    void SetClip(std::optional<Rect> rect) { clip = rect; }

    /// A tinted picture or glyph, or a plain rectangle.
    void AddRect(const Rect& rect, Color color, const Texture* texture = nullptr, const Rect& uv = wholeTexture);
    void AddRoundedRect(const RoundedRect& shape);
    /// A glyph whose texture holds a distance field in its alpha, so that it is sharp at any size. The edge lies at
    /// `threshold`: below 0.5 is bolder, which also makes outlines.
    void AddDistanceField(const Rect& rect, Color color, const Texture& texture, const Rect& uv,
                          float threshold = 0.5f);
    /// A convex polygon, or a fan round its first corner.
    void AddPolygon(std::span<const Corner> corners, const Texture* texture = nullptr);
    /// A square that faces a camera of that rotation, turned by `roll` degrees. Without a texture it is a soft dot.
    /// It replaces the present transform.
    void AddBillboard(Vec3 center, float size, float roll, Quat cameraRotation, Color color,
                      const Texture* texture = nullptr);

    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const Batch> Batches() const { return batches; }

private:
    enum class TextureUse { None, Color, DistanceField };

    static std::array<Vertex, 4> Quad(const Rect& rect, const Rect& uv, Color color, TextureUse use);
    void Add(std::span<Vertex> polygon, const Texture* texture);
    void Append(std::span<const Vertex> polygon, const Rect& area, const Texture* texture);
    Batch& BatchFor(const Texture* texture, const Rect& area);

    Space space;
    Mat4 transform{1};
    std::optional<Rect> clip;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
};

}  // namespace ink
