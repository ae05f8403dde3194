#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace ink {

class GameTimeManager;
class Light;
class Material;
class MeshRenderer;
class Volume;
class VolumeProfile;

/// Carries the sun across the sky as the clock runs, low in the morning, high at noon and low again at the day's end,
/// and brings up the moon's cold, dim light for the night. It sets only where the sun stands and how bright the moon
/// is: the sun's brightness and colour, and the fill light's, are the environment's. The sky and the ambient light
/// follow the sun by themselves; the shop's lamps and interior light take over in the dark. As the moon comes up, the
/// picture's grade turns to the evening's: a little darker, warmer and closer round the edges, so that a room under
/// its lamps reads as night while its goods and tags stay easy to read. The glass of the windows turns with it to the
/// evening's blue, lit by nothing, so that the street seen from inside reads as evening rather than as a grey day.
class DaylightCycle final : public Component {
public:
    DaylightCycle();
    ~DaylightCycle() override;

    void Describe(Fields& fields) override;

    /// `progress` is the share of the working day that has passed, 0 at its start and 1 at its end and at night.
    void Apply(float progress);

private:
    void OnStart() override;
    void OnDestroy() override;
    void GradeFor(float night);
    void TintGlass(float night);

    Ref<GameTimeManager> clock;
    Ref<Light> sun;
    Ref<Light> moon;
    float moonIntensity = 0.5f;
    float morningElevation = 14;  // degrees above the horizon
    float noonElevation = 58;
    float eveningElevation = 3;
    float morningHeading = 60;  // degrees about the vertical
    float eveningHeading = -10;

    Ref<Volume> grade;
    const VolumeProfile* dayGrade = nullptr;  // the grade as authored, which the day keeps
    std::unique_ptr<VolumeProfile> graded;    // the one the grade shows, between the day's and the night's
    float nightExposure = -0.3f;              // stops, added to the day's
    Color nightTint{1, 0.95f, 0.89f};
    float nightVignette = 0.32f;

    std::vector<Ref<MeshRenderer>> glass;  // models whose surfaces of `glassSlot` are window glass
    std::string glassSlot = "glass";
    Color nightGlass{0.25f, 0.33f, 0.6f};    // multiplies the glass's own colour by night
    std::unique_ptr<Material> glassAtNight;  // worn by the glass only while it is not full day
    bool glassTinted = false;
};

}  // namespace ink
