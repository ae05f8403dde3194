#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/paint/PaintMask.h"
#include "engine/paint/PaintTexture.h"

namespace ink {

/// The share of a paint texture's pixels, inside a mask of its own, that differ from the starting picture in any
/// channel, alpha included. It sits on the texture's object and is kept up to date with each stamp, so reading it
/// costs nothing; it counts the whole picture only when it first meets it, after a reset and when its mask changes.
class ChangeCounter final : public Component, public PaintListener {
public:
    void Describe(Fields& fields) override;

    /// Only the pixels where this mask is at least half opaque are counted; null counts them all.
    const Texture* Mask() const { return mask.Source(); }
    void SetMask(const Texture* value) { mask.SetSource(value); }

    /// 0 to 1; 0 while nothing is counted.
    float Ratio();
    /// Pixels inside the mask, and those of them that differ from the start.
    size_t Counted();
    size_t Changed();

    void Follow(const PaintTexture& texture, std::span<const PaintChange> changes) override;

private:
    /// Counts from scratch when the texture started over or the mask changed. False when there is no texture.
    bool Catch();

    PaintMask mask;
    uint32_t generation = 0;  // of the texture, when last counted
    size_t changed = 0;
};

/// Names a colour for the colour counter on its object, which then keeps count of it from the start.
class ColorMarker final : public Component {
public:
    void Describe(Fields& fields) override;

    Color color = colors::white;
};

/// The share of a paint texture's pixels, inside a mask of its own, whose colour counts as a given one: no channel,
/// alpha included, is further from it than the tolerance. It sits on the texture's object and keeps a count for
/// each colour that it has been asked about, and for those of the colour markers on its object, updated with each
/// stamp. A colour that it meets for the first time costs one look at every pixel.
class ColorCounter final : public Component, public PaintListener {
public:
    void Describe(Fields& fields) override;

    const Texture* Mask() const { return mask.Source(); }
    void SetMask(const Texture* value) { mask.SetSource(value); }

    /// 0 to 1; 0 while nothing is counted.
    float Ratio(Color color);
    float Ratio(const ColorMarker& marker) { return Ratio(marker.color); }

    void Follow(const PaintTexture& texture, std::span<const PaintChange> changes) override;

    /// Per channel, in 0..1 of the channel's range.
    float tolerance = 0.02f;

private:
    struct Tally {
        Pixel color;
        size_t count = 0;
    };

    bool Catch();
    Tally& TallyOf(Pixel color);
    bool Matches(Pixel pixel, Pixel color) const;
    void CountAll(Tally& tally);

    PaintMask mask;
    uint32_t generation = 0;
    float countedTolerance = -1;
    std::vector<Tally> tallies;
};

/// Raises onInsideRange when the ratio of the change counter on its object enters a range: a stamp takes it from
/// outside the range to inside it. It is raised again only after the ratio has left the range. A fresh or reset
/// picture has a ratio of 0.
class ChangeCounterEvent final : public Component, public PaintListener {
public:
    void Describe(Fields& fields) override;

    void Settle(const PaintTexture& texture) override;

    /// Both ends belong to the range.
    float minRatio = 0.9f;
    float maxRatio = 1;
    Event<> onInsideRange;

private:
    bool Inside(float ratio) const { return ratio >= minRatio && ratio <= maxRatio; }

    uint32_t generation = 0;
    bool inside = false;
};

}  // namespace ink
