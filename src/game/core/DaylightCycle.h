#pragma once

#include "engine/scene/Component.h"

namespace ink {

class GameTimeManager;
class Light;

/// Carries the sun across the sky as the clock runs, low in the morning, high at noon and low again at the day's end,
/// and brings up the moon's cold, dim light for the night. It sets only where the sun stands and how bright the moon
/// is: the sun's brightness and colour, and the fill light's, are the environment's. The sky and the ambient light
/// follow the sun by themselves; the shop's lamps and interior light take over in the dark.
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
    float moonIntensity = 0.5f;
    float morningElevation = 14;  // degrees above the horizon
    float noonElevation = 58;
    float eveningElevation = 3;
    float morningHeading = 60;  // degrees about the vertical
    float eveningHeading = -10;
};

}  // namespace ink
