#pragma once

#include "engine/scene/Component.h"

namespace ink {

class GameTimeManager;
class Light;

/// Carries the sun across the sky as the clock runs: low and bright in the morning, high at noon, warm and fading in
/// the evening, and gone at night, when the moon gives a cold, dim light. It is the one owner of the day's light: the
/// scene has one, and nothing else sets the sun or the moon. The sky and the ambient light follow the sun by
/// themselves; the shop's lamps and interior light take over in the dark.
class DaylightCycle final : public Component {
public:
    void Describe(Fields& fields) override;

    /// `progress` is the share of the working day that has passed, 0 at its start and 1 at its end and at night.
    void Apply(float progress);

private:
    void OnStart() override;

    Ref<GameTimeManager> clock;
    Ref<Light> sun;
    Ref<Light> moon;
    float dayIntensity = 3;
    float moonIntensity = 0.5f;
    float morningTemperature = 4200;  // kelvin, as the shop opens
    float dayTemperature = 5000;      // kelvin
    float eveningTemperature = 2800;  // kelvin, as the sun sets
    float morningElevation = 14;      // degrees above the horizon
    float noonElevation = 58;
    float eveningElevation = 3;
    float morningHeading = 60;  // degrees about the vertical
    float eveningHeading = -10;
};

}  // namespace ink
