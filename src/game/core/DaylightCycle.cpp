#include "game/core/DaylightCycle.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/content/Fields.h"
#include "engine/render/Lights.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Volume.h"
#include "game/core/GameTimeManager.h"

namespace ink {

INK_REGISTER(DaylightCycle);

namespace {

float Smooth(float from, float to, float value) {
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

DaylightCycle::DaylightCycle()
    : graded(std::make_unique<VolumeProfile>()), glassAtNight(std::make_unique<Material>()) {}

DaylightCycle::~DaylightCycle() = default;

void DaylightCycle::Describe(Fields& fields) {
    fields.Required("clock", clock).Required("sun", sun)("moon", moon);
    fields("moonIntensity", moonIntensity);
    fields("grade", grade)("nightExposure", nightExposure)("nightTint", nightTint)("nightVignette", nightVignette);
    fields("morningElevation", morningElevation)("noonElevation", noonElevation)("eveningElevation", eveningElevation);
    fields("morningHeading", morningHeading)("eveningHeading", eveningHeading);
    fields("glass", glass)("glassSlot", glassSlot)("nightGlass", nightGlass);
}

void DaylightCycle::OnStart() {
    if (grade) {
        dayGrade = grade->profile;
        grade->profile = graded.get();
        GradeFor(0);
    }
    clock->OnDayTimeChanged.Subscribe(this, &DaylightCycle::Apply);
}

void DaylightCycle::OnDestroy() {
    // The grade and the glass outlive the cycle with the looks they were authored with.
    if (grade && grade->profile == graded.get()) grade->profile = dayGrade;
    TintGlass(0);
}

void DaylightCycle::TintGlass(float night) {
    glassAtNight->color = {glm::mix(1.0f, nightGlass.r, night), glm::mix(1.0f, nightGlass.g, night),
                           glm::mix(1.0f, nightGlass.b, night), 1};
    // The lamps inside would light it up grey: by night it shows its own colour.
    glassAtNight->emission = night;
    // The day keeps the glass as modelled, merged with the rest of the scenery.
    const bool tinted = night > 0;
    if (tinted == glassTinted) return;
    glassTinted = tinted;
    for (const Ref<MeshRenderer>& pane : glass) {
        if (pane) pane->SetSlotMaterial(glassSlot, tinted ? glassAtNight.get() : nullptr);
    }
}

void DaylightCycle::GradeFor(float night) {
    if (!grade) return;
    const VolumeProfile plain;
    const VolumeProfile& day = dayGrade ? *dayGrade : plain;
    graded->contrast = day.contrast;
    graded->saturation = day.saturation;
    graded->bloom = day.bloom;
    graded->exposure = day.exposure + night * nightExposure;
    graded->vignette = glm::mix(day.vignette, std::max(day.vignette, nightVignette), night);
    graded->tint = {glm::mix(day.tint.r, day.tint.r * nightTint.r, night),
                    glm::mix(day.tint.g, day.tint.g * nightTint.g, night),
                    glm::mix(day.tint.b, day.tint.b * nightTint.b, night), day.tint.a};
}

void DaylightCycle::Apply(float progress) {
    const float p = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 1.0f;
    // The sun rises from the morning's height to noon's and sinks to the evening's along one arc.
    const float arc = std::sin(p * glm::pi<float>());
    const float elevation = glm::mix(p < 0.5f ? morningElevation : eveningElevation, noonElevation, arc);
    const float heading = glm::mix(morningHeading, eveningHeading, p);
    sun->transform().SetLocalEulerAngles({elevation, heading, 0});
    // The moon rises as the day's light goes, and the evening's grade comes with it.
    const float night = Smooth(0.8f, 1.0f, p);
    if (moon) moon->intensity = moonIntensity * night;
    GradeFor(night);
    TintGlass(night);
}

}  // namespace ink
