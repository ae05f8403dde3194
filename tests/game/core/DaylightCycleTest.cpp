#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/model/Model.h"
#include "engine/render/Lights.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Volume.h"
#include "engine/scene/World.h"
#include "game/core/DaylightCycle.h"
#include "game/core/GameTimeManager.h"
#include "game/shop/Environment.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

/// The game's own scene, as it boots: the sun and the sky's fill, which the environment warms and dims, and the
/// moon, which the day cycle brings up while it carries the sun across the sky.
class DaylightCycleTest : public WorldTest {
protected:
    DaylightCycleTest() {
        Instantiate(Load<const Template>("scene/main"));
        RunFrames(2);
        cycles = Everything<DaylightCycle>();
        lights = Everything<Light>();
        sun = FindObject("Daylight/Sun")->GetComponent<Light>();
        fill = FindObject("Daylight/Sky Fill")->GetComponent<Light>();
        moon = FindObject("Daylight/Moon")->GetComponent<Light>();
    }

    template <class T>
    static std::vector<T*> Everything() {
        std::vector<T*> found;
        for (Transform* root : SceneRoots()) {
            for (T* component : root->object().GetComponentsInChildren<T>(Inactive::Include))
                found.push_back(component);
        }
        return found;
    }

    struct Shade {
        float intensity, temperature;
        Quat rotation;
        bool operator==(const Shade&) const = default;
    };
    static Shade ShadeOf(const Light* light) {
        return {light->intensity, light->colorTemperature, light->transform().Rotation()};
    }
    static void Mark(Light* light) {
        light->intensity = 1.25f;
        light->colorTemperature = 4321;
    }

    std::vector<DaylightCycle*> cycles;
    std::vector<Light*> lights;
    Light* sun = nullptr;
    Light* fill = nullptr;
    Light* moon = nullptr;
};

TEST_F(DaylightCycleTest, EveryLightHasOneWriter) {
    ASSERT_EQ(cycles.size(), 1u) << "one day cycle in the scene";
    ASSERT_NE(Environment::Instance, nullptr);
    for (const Light* light : lights) {
        EXPECT_TRUE(light == sun || light == fill || light == moon) << light->object().Name() << " has no writer";
    }
    DaylightCycle& cycle = *cycles.front();
    Environment& environment = *Environment::Instance;

    // The day cycle moves the sun and the moon's brightness, never the brightness or colour of the other two.
    Mark(sun);
    Mark(fill);
    const Shade markedFill = ShadeOf(fill);
    const float moonTemperature = moon->colorTemperature;
    cycle.Apply(0.1f);
    const Quat morning = sun->transform().Rotation();
    for (float progress : {0.5f, 0.8f, 1.0f, nan}) {
        SCOPED_TRACE(progress);
        cycle.Apply(progress);
        EXPECT_EQ(sun->intensity, 1.25f);
        EXPECT_EQ(sun->colorTemperature, 4321);
        EXPECT_EQ(ShadeOf(fill), markedFill);
        EXPECT_EQ(moon->colorTemperature, moonTemperature);
    }
    EXPECT_NE(sun->transform().Rotation(), morning) << "the sun crossed the sky";
    EXPECT_GT(moon->intensity, 0) << "and the moon came up";

    // The environment dims the sun and the fill and leaves where the sun stands and the moon alone.
    const Shade moonAtNight = ShadeOf(moon);
    const Quat evening = sun->transform().Rotation();
    for (float factor : {0.3f, 0.75f, 1.0f}) {
        environment.OnDayTimeChanged(factor);
        EXPECT_EQ(sun->transform().Rotation(), evening);
        EXPECT_EQ(ShadeOf(moon), moonAtNight);
    }
    EXPECT_EQ(sun->intensity, 0);
    EXPECT_EQ(fill->intensity, 0);

    // The clock's progress reaches both: the late afternoon is warm and half as bright, the sun low in the west.
    GameTimeManager::Instance->OnDayTimeChanged.Raise(0.75f);
    EXPECT_NEAR(sun->colorTemperature, 4000, 0.5f);
    EXPECT_NEAR(sun->intensity, 1.5f, 1e-4f);
    EXPECT_NEAR(fill->intensity, 1, 1e-4f);
    const Quat raised = sun->transform().Rotation();
    cycle.Apply(0.75f);
    EXPECT_EQ(sun->transform().Rotation(), raised);

    // Nothing else that hears the clock touches the environment's lights: within its step they keep what they have.
    Mark(sun);
    Mark(fill);
    const Shade markedSun = ShadeOf(sun), markedFillAgain = ShadeOf(fill);
    for (float progress : {0.752f, 0.755f, 0.758f}) {
        GameTimeManager::Instance->OnDayTimeChanged.Raise(progress);
        EXPECT_EQ(sun->intensity, markedSun.intensity) << "at " << progress;
        EXPECT_EQ(sun->colorTemperature, markedSun.temperature) << "at " << progress;
        EXPECT_EQ(ShadeOf(fill), markedFillAgain) << "at " << progress;
    }
    // And without the day cycle nothing moves the moon, whatever the clock says.
    Destroy(cycle);
    RunFrames(1);
    Mark(moon);
    const Shade markedMoon = ShadeOf(moon);
    for (float progress : {0.1f, 0.5f, 0.9f, 1.0f}) {
        GameTimeManager::Instance->OnDayTimeChanged.Raise(progress);
        RunFrames(1);
        EXPECT_EQ(ShadeOf(moon), markedMoon) << "at " << progress;
    }
}

TEST_F(DaylightCycleTest, TheLightsStayFullUntilMiddayThenWarmAndDimToTheNight) {
    Environment& environment = *Environment::Instance;
    const struct {
        float factor, temperature, sunIntensity, fillIntensity;
    } cases[] = {
        {0.3f, 5000, 3, 2}, {0.5f, 5000, 3, 2},  {0.75f, 4000, 1.5f, 1}, {1.0f, 3000, 0, 0}, {0.2f, 5000, 3, 2},
        {1.4f, 3000, 0, 0}, {-0.3f, 5000, 3, 2}, {nan, 3000, 0, 0},  // a day of no length is the night
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        environment.OnDayTimeChanged(c.factor);
        EXPECT_NEAR(sun->colorTemperature, c.temperature, 0.5f);
        EXPECT_NEAR(sun->intensity, c.sunIntensity, 1e-4f);
        EXPECT_NEAR(fill->intensity, c.fillIntensity, 1e-4f);
    }
    // A step of no more than 0.01 from the last applied factor leaves the lights as they are; a larger one moves them.
    environment.OnDayTimeChanged(0.75f);
    environment.OnDayTimeChanged(0.755f);
    EXPECT_NEAR(sun->intensity, 1.5f, 1e-4f);
    environment.OnDayTimeChanged(0.765f);
    EXPECT_NEAR(sun->intensity, 1.41f, 1e-4f);
    EXPECT_NEAR(fill->intensity, 0.94f, 1e-4f);
}

TEST_F(DaylightCycleTest, TheSunClimbsToNoonAndSinksWhileTheMoonWaitsForTheNight) {
    DaylightCycle& cycle = *cycles.front();
    const auto height = [&](float progress) {
        cycle.Apply(progress);
        return -sun->transform().Forward().y;
    };
    const float morning = height(0.0f), noon = height(0.5f), evening = height(1.0f);
    EXPECT_GT(noon, morning);
    EXPECT_GT(morning, evening);
    EXPECT_GT(evening, 0) << "the sun sets at the horizon, not below the street";
    for (float progress : {0.0f, 0.3f, 0.5f}) {
        SCOPED_TRACE(progress);
        cycle.Apply(progress);
        EXPECT_EQ(moon->intensity, 0);
    }
    // The end of the day, a clock past it and a damaged progress are all night, with the sun where it set.
    cycle.Apply(1.0f);
    const Shade setSun = ShadeOf(sun), night = ShadeOf(moon);
    EXPECT_GT(night.intensity, 0);
    for (float progress : {1.4f, nan}) {
        SCOPED_TRACE(progress);
        cycle.Apply(progress);
        EXPECT_EQ(ShadeOf(sun), setSun);
        EXPECT_EQ(ShadeOf(moon), night);
    }
}

TEST_F(DaylightCycleTest, TheGradeTurnsToTheEveningsWithTheMoonAndGoesBackWithTheCycle) {
    DaylightCycle& cycle = *cycles.front();
    Volume* grade = FindObject("Daylight/Grade")->GetComponent<Volume>();
    ASSERT_NE(grade, nullptr);
    ASSERT_NE(grade->profile, nullptr);
    struct Grading {
        float exposure, contrast, saturation, vignette;
        Color tint;
    };
    const auto shown = [&](float progress) {
        cycle.Apply(progress);
        const VolumeProfile& p = *grade->profile;
        return Grading{p.exposure, p.contrast, p.saturation, p.vignette, p.tint};
    };
    // The day keeps the grade as authored; the evening's is darker, warmer and closer round the edges.
    const Grading morning = shown(0.1f), noon = shown(0.5f), dusk = shown(0.9f), night = shown(1.0f);
    for (const Grading* day : {&morning, &noon}) {
        EXPECT_EQ(day->exposure, 0);
        EXPECT_NEAR(day->contrast, 1.05f, 1e-6f);
        EXPECT_NEAR(day->saturation, 1.08f, 1e-6f);
        EXPECT_NEAR(day->vignette, 0.18f, 1e-6f);
        EXPECT_EQ(day->tint.r, day->tint.b);
    }
    EXPECT_LT(night.exposure, dusk.exposure);
    EXPECT_LT(dusk.exposure, 0);
    EXPECT_GT(night.exposure, -1) << "the goods and their tags stay easy to read";
    EXPECT_GT(night.vignette, noon.vignette);
    EXPECT_GT(night.tint.r, night.tint.b);
    EXPECT_NEAR(night.contrast, noon.contrast, 1e-6f);
    EXPECT_EQ(shown(nan).exposure, night.exposure);
    EXPECT_EQ(shown(0.3f).exposure, 0) << "and a new morning takes it back";

    // Without the cycle, at night too, the grade keeps the profile it was authored with, not one that went with it.
    shown(1.0f);
    const VolumeProfile* whileCycling = grade->profile;
    Destroy(cycle);
    RunFrames(1);
    ASSERT_NE(grade->profile, nullptr);
    EXPECT_NE(grade->profile, whileCycling);
    EXPECT_EQ(grade->profile->exposure, 0);
    EXPECT_NEAR(grade->profile->vignette, 0.18f, 1e-6f);
}

TEST_F(DaylightCycleTest, TheShopsGlassTurnsToTheEveningsBlueAtNightAndIsAsModelledByDay) {
    DaylightCycle& cycle = *cycles.front();
    std::vector<MeshRenderer*> panes;
    for (const char* name : {"Shop/Front", "Sliding Door/Left Panel", "Sliding Door/Right Panel"}) {
        MeshRenderer* pane = FindObject(name)->GetComponent<MeshRenderer>();
        ASSERT_NE(pane, nullptr) << name;
        const auto& meshes = pane->GetModel()->Meshes();
        EXPECT_TRUE(std::ranges::any_of(meshes, [](const Mesh& mesh) { return mesh.slot == "glass"; }))
            << name << " has no glass";
        panes.push_back(pane);
    }
    const auto worn = [&](float progress) {
        cycle.Apply(progress);
        const Material* first = panes.front()->GetSlotMaterial("glass");
        for (const MeshRenderer* pane : panes) EXPECT_EQ(pane->GetSlotMaterial("glass"), first);
        return first;
    };
    EXPECT_EQ(worn(0.5f), nullptr) << "the day keeps the glass as modelled";
    const Material* night = worn(1.0f);
    ASSERT_NE(night, nullptr);
    EXPECT_GT(night->Tint().b, 1.5f * night->Tint().r) << "a blue, not a grey";
    EXPECT_EQ(night->Emission(), 1) << "unlit by the lamps inside";
    EXPECT_EQ(worn(0.2f), nullptr) << "and a new morning takes it back";

    worn(1.0f);
    Destroy(cycle);
    RunFrames(1);
    for (const MeshRenderer* pane : panes) EXPECT_EQ(pane->GetSlotMaterial("glass"), nullptr);
}

}  // namespace
}  // namespace ink
