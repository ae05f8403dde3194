#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace ink {

class PaintTexture;

/// The stamp that a paint pointer paints with: a hard-edged round dot of one colour, swept along the stroke. The
/// colour replaces what is there, alpha included, so painting over the same place again changes nothing.
class DecalBrush final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Sweeps the stamp from one point to another of the texture (picture pixels). Whether it landed.
    bool Stamp(PaintTexture& texture, Vec2 from, Vec2 to) const;

    /// In pixels of the picture being painted, so pictures stacked under one brush should share one size.
    float radius = 8;
    Color color = colors::black;
};

}  // namespace ink
