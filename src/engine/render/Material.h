#pragma once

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
};

}  // namespace ink
