#pragma once

#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace ink {

class Camera;
class Collider;
class Door;
class SceneObject;

/// Keeps what the player cannot see out of the picture. It is in sight while the camera (`camera`, else the main
/// one) stands inside one of the `areas` (colliders, enabled or not, whose boxes are read) or one of the `doors`
/// stands open or swings. Meanwhile the camera draws `layer`, if one is given, and the `looks` are active; out of
/// sight the layer is left out and the looks are switched off. The hotel wing keeps its halls on such a layer and
/// each room's inside among a room's looks, so that behind shut doors they cost no drawing at all. Colliders and
/// everything else that is not among the looks keep working.
class SightGroup final : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsInSight() const;

protected:
    void OnStart() override;
    void LateUpdate() override;

private:
    Camera* Viewer() const;
    void Apply();

    Ref<Camera> camera;
    int layer = -1;
    std::vector<Ref<Collider>> areas;
    std::vector<Ref<Door>> doors;
    std::vector<Ref<SceneObject>> looks;
    std::optional<bool> looksShown;
};

}  // namespace ink
