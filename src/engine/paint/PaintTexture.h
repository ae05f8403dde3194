#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/image/Image.h"
#include "engine/paint/PaintMask.h"
#include "engine/scene/Component.h"

namespace ink {

class PaintTexture;
class Texture;

/// One pixel that a stamp changed, and what it was before. The index runs row by row from the top left.
struct PaintChange {
    uint32_t index = 0;
    Pixel before;
};

/// Something on a paint texture's object that follows each stamp, as the counters do. Every stamp that changes
/// pixels calls Follow on all of them, then Settle on all of them.
class PaintListener {
public:
    virtual ~PaintListener() = default;
    /// The texture's pixels are already the new ones.
    virtual void Follow(const PaintTexture& /*texture*/, std::span<const PaintChange> /*changes*/) {}
    /// Every listener has followed the stamp.
    virtual void Settle(const PaintTexture& /*texture*/) {}
};

/// The picture of a sprite or of an interface picture on the same object, made paintable: a copy of the picture in
/// main memory that the brush paints into, where its mask allows. The picture then shows that copy, and the part that
/// changed is sent to the graphics card once a frame.
///
/// It takes over the picture that its sprite shows when first used, and again whenever the sprite is given another:
/// that picture is the starting state that Reset goes back to and that change counters compare with.
/// Positions are picture pixels, x to the right and y down from the top left corner; a pixel's centre is at +0.5.
class PaintTexture final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Paint lands only where this mask is at least half opaque; null lets it land anywhere.
    const Texture* Mask() const { return mask.Source(); }
    void SetMask(const Texture* value) { mask.SetSource(value); }

    /// A stamp has landed on it since it started or was last reset.
    bool IsActivated() const { return activated; }

    /// Paints the hard-edged round stamp of that radius (pixels) swept along the line from one point to the other:
    /// every pixel whose centre lies within the radius of the line takes the colour, where the mask allows.
    /// `from` equal to `to` is a single stamp. Whether any pixel inside the mask was reached.
    bool Paint(Vec2 from, Vec2 to, float radius, Pixel color);
    /// Back to the starting state, not activated.
    void Reset();

    /// The painted picture now; empty while the sprite shows nothing.
    const Image& Pixels();
    /// What it started from.
    const Image& Start();
    IVec2 Size() { return Pixels().Size(); }
    /// A texture of its own holding the painted picture as it is now, for keeping after this one is gone.
    std::unique_ptr<Texture> CopyTexture();
    /// What the sprite shows while it is painted.
    const Texture* Shown();

    /// Counts the starts: a new starting picture or a reset. Listeners count from scratch when it moved.
    uint32_t Generation() const { return generation; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void LateUpdate() override;

    /// Takes over the sprite's picture when it shows one that is not this texture's own.
    void Adopt();
    const Texture* SpritePicture() const;
    void ShowOnSprite(const Texture* picture);

    PaintMask mask;
    Ref<const Texture> original;       // what the sprite showed before
    std::unique_ptr<Texture> painted;  // shown by the sprite, sent to the graphics card
    Image* canvas = nullptr;           // painted's pixels, written between frames and marked changed in LateUpdate
    Image start;
    PixelRect dirty;  // changed since the last frame
    std::vector<PaintChange> changes;
    uint32_t generation = 0;
    bool activated = false;
};

}  // namespace ink
