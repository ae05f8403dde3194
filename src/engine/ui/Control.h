#pragma once

#include "engine/text/Localization.h"
#include "engine/ui/Icon.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/WidgetPart.h"

namespace ink {

/// Base of what the player presses. It looks pushed in while held, and grey while it is not interactable.
/// Its fields "key", "text" and "icon" go to the first Label and Icon inside it.
class Control : public WidgetPart, public PressHandler {
public:
    void Describe(Fields& fields) override;

    /// Its own switch is on, and so is that of every Group above it.
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }

    void Affect(WidgetState& state) const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    // An override calls these too.
    void OnCreate() override;
    void OnDisable() override;

private:
    TextKey key;
    std::string text;
    IconName icon;
    bool interactable = true;
    bool held = false;
};

}  // namespace ink
