#pragma once

#include "engine/ui/Control.h"

namespace ink {

/// Raises onClick when a press ends on it.
class Button : public Control {
public:
    /// Raised for every button, before its own onClick.
    static inline Event<Button&> Clicked;

    void Describe(Fields& fields) override;

    /// Raises the events, unless it is not interactable.
    void Click();
    void OnPointerClick(const PointerEvent&) override { Click(); }

    Event<> onClick;
};

}  // namespace ink
