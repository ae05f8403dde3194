#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace ink {

/// Gives a character one hair and one face, drawn at random when it is created.
class NpcAppearanceController final : public Component {
public:
    void Describe(Fields& fields) override;

    std::vector<Ref<SceneObject>> hairs;
    std::vector<Ref<SceneObject>> faces;

protected:
    void OnCreate() override;
};

}  // namespace ink
