#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace ink {

class WorldLabel;

/// The counter's cash panel, standing in the world: what the customer handed over, the change due and the change on the
/// pile so far, the last green once it matches.
class ChangeLabels final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows both amounts and nothing given yet.
    void SetReceivedAndChange(float received, float change);
    void UpdateGiving(float value);

    float RequiredChange() const { return requiredChange; }

    /// Dollars within which the pile counts as the change due.
    static constexpr float Tolerance = 0.001f;

private:
    Ref<WorldLabel> Received;
    Ref<WorldLabel> Change;
    Ref<WorldLabel> Giving;
    float requiredChange = 0;
    Color wrongColor{1, 0, 0, 1};
    Color okColor{0, 1, 0, 1};
};

}  // namespace ink
