#pragma once

#include "engine/base/Color.h"
#include "engine/content/Content.h"
#include "engine/scene/Component.h"

namespace ink {

/// A grade of the world's picture, flat things in the world included. It leaves the interface alone.
class VolumeProfile final : public Asset {
public:
    void Describe(Fields& fields) override;

    float exposure = 0;  // stops
    float contrast = 1;
    float saturation = 1;
    Color tint;
    float vignette = 0;  // how much darker the corners are, 0 to 1
    float bloom = 0;     // how much the brightest parts glow into their surroundings, 0 to 1
};

/// Applies a profile to everything that the cameras see. The one enabled last counts.
class Volume final : public Component {
public:
    void Describe(Fields& fields) override;

    const VolumeProfile* profile = nullptr;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ink
