#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/content/Content.h"

namespace ink {

class Texture;

/// A surface that a MeshRenderer can wear over its model's own colours and pictures.
class Material final : public Asset {
public:
    void Describe(Fields& fields) override;

    Color color;                       // multiplies; an alpha below 1 is see-through
    const Texture* texture = nullptr;  // replaces the model's pictures
    bool plain = false;                // drops the model's colours and pictures, as for a placing ghost
    float emission = 0;                // 1 ignores all light

    /// The colour that the surface multiplies with, its grime mixed in.
    Color Tint() const;

    /// The values that may change while the game runs, by name: "grime" (0 clean to 1 soiled) and "emission".
    /// A material is shared, so a change shows on everything that wears it. False, or nothing, for another name.
    bool SetFloat(std::string_view name, float value) const;
    std::optional<float> GetFloat(std::string_view name) const;

private:
    mutable float grime = 0;
    mutable float liveEmission = -1;  // below 0 until changed at run time: then it replaces `emission`

public:
    float Emission() const { return liveEmission < 0 ? emission : liveEmission; }
};

}  // namespace ink
