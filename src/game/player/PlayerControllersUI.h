#pragma once

#include "engine/scene/Component.h"

namespace ink {

/// Shows the on-screen controls of the look scheme in use: two sticks, or one stick and the look area.
class PlayerControllersUI final : public Component {
public:
    void Describe(Fields& fields) override;

    void OnControllerTypeChanged(bool isAlternativeController);
    /// The same choice, with both sets hidden while the player is switched off.
    void OnPlayerObjectStateChanged(bool isPlayerObjectEnabled);

private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<SceneObject> _standardControllersGroup;
    Ref<SceneObject> _alternativeControllersGroup;
};

}  // namespace ink
