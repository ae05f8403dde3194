#include "game/core/DaylightCycle.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/content/Fields.h"
#include "engine/render/Lights.h"
#include "game/core/GameTimeManager.h"

namespace ink {

INK_REGISTER(DaylightCycle);

namespace {

float Smooth(float from, float to, float value) {
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void DaylightCycle::Describe(Fields& fields) {
    fields.Required("clock", clock).Required("sun", sun)("moon", moon);
    fields("moonIntensity", moonIntensity);
    fields("morningElevation", morningElevation)("noonElevation", noonElevation)("eveningElevation", eveningElevation);
    fields("morningHeading", morningHeading)("eveningHeading", eveningHeading);
}

void DaylightCycle::OnStart() {
    clock->OnDayTimeChanged.Subscribe(this, &DaylightCycle::Apply);
}

void DaylightCycle::Apply(float progress) {
    const float p = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 1.0f;
    // The sun rises from the morning's height to noon's and sinks to the evening's along one arc.
    const float arc = std::sin(p * glm::pi<float>());
    const float elevation = glm::mix(p < 0.5f ? morningElevation : eveningElevation, noonElevation, arc);
    const float heading = glm::mix(morningHeading, eveningHeading, p);
    sun->transform().SetLocalEulerAngles({elevation, heading, 0});
    // The moon rises as the day's light goes.
    if (moon) moon->intensity = moonIntensity * Smooth(0.8f, 1.0f, p);
}

}  // namespace ink
