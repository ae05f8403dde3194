#pragma once

#include "engine/ui/WidgetPart.h"

namespace ink {

/// Fades, disables or lets pointers through a widget and everything below it. At alpha 0 nothing is drawn or hit.
class Group final : public WidgetPart {
public:
    void Describe(Fields& fields) override;
    void Affect(WidgetState& state) const override;

    float alpha = 1;
    bool interactable = true;
    bool takesInput = true;
};

}  // namespace ink
