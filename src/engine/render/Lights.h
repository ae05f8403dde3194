#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace ink {

/// Daylight along its object's forward. Two are used: the stronger is the sun, which the sky and the ambient light
/// follow, from full day at an intensity of 3 to night at 0.
class Light final : public Component {
public:
    static constexpr float fullDaylight = 3;

    void Describe(Fields& fields) override;

    float intensity = fullDaylight;
    float colorTemperature = 5000;  // kelvin; 5000 is a slightly warm white
    Color color;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// A pool of light below a ceiling lamp or a street lamp, which counts for more the darker the day is. Any number of
/// them cost the same. Walls do not stop it, but a lamp in an Interior lights only interiors, and the other way round.
class Lamp final : public Component {
public:
    void Describe(Fields& fields) override;

    Color color{1, 0.86f, 0.66f};
    float intensity = 1;
    float radius = 4.5f;  // on the ground

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// A roofed box, along the world's axes, which has an even, warm light of its own by day and night. Its sides belong
/// in the middle of the outer walls. Boxes may overlap.
class Interior final : public Component {
public:
    void Describe(Fields& fields) override;

    Bounds WorldBounds() const { return Bounds{center, size * 0.5f}.Transformed(transform().Matrix()); }

    Vec3 center{0};
    Vec3 size{1};

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ink
