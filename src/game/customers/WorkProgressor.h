#pragma once

#include "engine/scene/Component.h"

namespace ink {

class FillGraphic;

/// The bar over a worker that fills as a job goes on: an interface fill, or a bar standing in the world whose width
/// grows from its left end.
class WorkProgressor final : public Component {
public:
    void Describe(Fields& fields) override;
    /// 0 to 1.
    void SetProgress(float value);

    Ref<FillGraphic> image;
    /// Scaled along x by the progress; its origin is the bar's left end.
    Ref<Transform> fill;
};

}  // namespace ink
