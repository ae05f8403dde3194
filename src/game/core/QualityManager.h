#pragma once

#include "game/core/Singleton.h"

namespace ink {

/// Applies the "lower resolution" setting to the graphics.
class QualityManager final : public Singleton<QualityManager> {
public:
    void Describe(Fields& fields) override;

    void SetLowerResolution(bool flag);

private:
    int DefaultQualityIndex = 1;
};

}  // namespace ink
