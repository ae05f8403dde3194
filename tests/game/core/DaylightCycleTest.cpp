#include <cmath>
#include <limits>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/render/Lights.h"
#include "engine/scene/World.h"
#include "game/core/DaylightCycle.h"
#include "game/core/GameTimeManager.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// The game's own scene, as it boots.
class DaylightCycleTest : public WorldTest {
protected:
    DaylightCycleTest() {
        Instantiate(Load<const Template>("scene/main"));
        RunFrames(2);
        cycles = Everything<DaylightCycle>();
        lights = Everything<Light>();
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
    std::vector<Shade> Shades() const {
        std::vector<Shade> shades;
        for (const Light* light : lights) {
            shades.push_back({light->intensity, light->colorTemperature, light->transform().Rotation()});
        }
        return shades;
    }

    std::vector<DaylightCycle*> cycles;
    std::vector<Light*> lights;
};

TEST_F(DaylightCycleTest, TheClocksDayCycleAloneSetsTheLight) {
    ASSERT_EQ(cycles.size(), 1u) << "one day cycle in the scene";
    const Light* sun = FindObject("Daylight/Sun")->GetComponent<Light>();
    const Light* moon = FindObject("Daylight/Moon")->GetComponent<Light>();
    for (const Light* light : lights) {
        EXPECT_TRUE(light == sun || light == moon) << light->object().Name() << " is a light of no day cycle";
    }
    GameTimeManager& clock = *GameTimeManager::Instance;
    clock.OnDayTimeChanged.Raise(0.1f);
    const std::vector<Shade> morning = Shades();
    clock.OnDayTimeChanged.Raise(0.9f);
    EXPECT_NE(Shades(), morning) << "the cycle follows the clock";

    // Without the cycle the clock moves no light, whatever else hears it.
    Destroy(*cycles.front());
    RunFrames(1);
    for (Light* light : lights) {
        light->intensity = 1.25f;
        light->colorTemperature = 4321;
    }
    const std::vector<Shade> marked = Shades();
    for (float progress : {0.1f, 0.5f, 0.52f, 0.8f, 1.0f, 0.3f}) {
        clock.OnDayTimeChanged.Raise(progress);
        RunFrames(1);
        EXPECT_EQ(Shades(), marked) << "at " << progress;
    }
}

TEST_F(DaylightCycleTest, TheLightIsFullUntilMiddayFadesWarmAndGivesTheNightToTheMoon) {
    DaylightCycle& cycle = *cycles.front();
    const Light& sun = *FindObject("Daylight/Sun")->GetComponent<Light>();
    const Light& moon = *FindObject("Daylight/Moon")->GetComponent<Light>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float progress : {0.0f, 0.3f, 0.5f}) {
        SCOPED_TRACE(progress);
        cycle.Apply(progress);
        EXPECT_FLOAT_EQ(sun.intensity, Light::fullDaylight);
        EXPECT_EQ(moon.intensity, 0);
    }
    cycle.Apply(0.75f);
    EXPECT_GT(sun.intensity, 0.5f);
    EXPECT_LT(sun.intensity, Light::fullDaylight - 0.5f) << "the evening fades";
    EXPECT_LT(sun.colorTemperature, 4500) << "and warms";
    // The end of the day, a clock past it and a damaged progress are all night.
    for (float progress : {1.0f, 1.4f, nan}) {
        SCOPED_TRACE(progress);
        cycle.Apply(progress);
        EXPECT_EQ(sun.intensity, 0);
        EXPECT_GT(moon.intensity, 0);
        EXPECT_LT(sun.colorTemperature, 3500);
    }
}

}  // namespace
}  // namespace ink
