#pragma once

#include "engine/scene/Component.h"

namespace ink {

class FillGraphic;

/// The bar over a worker that fills as a job goes on.
class WorkProgressor final : public Component {
public:
    void Describe(Fields& fields) override;
    /// 0 to 1.
    void SetProgress(float value);

    Ref<FillGraphic> image;
};

}  // namespace ink
