#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace ink {

class SceneObject;

/// A hotel sign with a row of stars. Every sign that has started is registered until it is destroyed.
class HotelLogoObject final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows the first `count` stars and hides the rest; more than there are is an error.
    void EnableStars(int count);
    /// Hides every star of every registered sign.
    static void UpdateStars();

    /// The registered signs, in the order in which they started.
    static const std::vector<Ref<HotelLogoObject>>& Logos();
    int StarsCount() const { return static_cast<int>(stars.size()); }

private:
    void OnStart() override;
    void OnDestroy() override;

    std::vector<Ref<SceneObject>> stars;
};

}  // namespace ink
