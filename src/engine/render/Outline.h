#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace ink {

/// The line goes round all of the shape, its visible part or its hidden part; a silhouette fills the hidden part.
enum class OutlineMode { OutlineAll, OutlineVisible, OutlineHidden, OutlineAndSilhouette, SilhouetteOnly };

/// While enabled, draws one line round all the meshes on its object and below it.
class Outline final : public Component {
public:
    void Describe(Fields& fields) override;

    OutlineMode mode = OutlineMode::OutlineAll;
    Color color;
    float width = 2;  // pixels on a screen 1080 high

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ink
