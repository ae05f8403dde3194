#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace ink {

class Camera;
class Collider;
class Door;

/// Lets the player's camera draw one layer only while the player could see what is on it: while the camera stands
/// inside one of the `areas` (colliders, enabled or not, whose boxes are read) or one of the `doors` stands open or
/// swings. The hotel wing keeps its looks on such layers, so that behind its shut door it costs no drawing at all.
/// Colliders, lamps and everything else on those objects keep working while they are not drawn.
class SightGroup final : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsInSight() const;

protected:
    void OnStart() override;
    void LateUpdate() override;

private:
    void Apply();

    Ref<Camera> camera;
    int layer = 0;
    std::vector<Ref<Collider>> areas;
    std::vector<Ref<Door>> doors;
};

}  // namespace ink
