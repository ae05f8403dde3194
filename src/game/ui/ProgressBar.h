#pragma once

#include "engine/scene/Component.h"

namespace ink {

class FillGraphic;

/// A bar that shows a share from 0 to 1 by filling its image.
class ProgressBar final : public Component {
public:
    void Describe(Fields& fields) override;
    void UpdateValue(float value);
    float Value() const;

private:
    Ref<FillGraphic> ImageFill;
};

/// The ring that fills while the player holds a press on something.
class HoldControl final : public Component {
public:
    void Describe(Fields& fields) override;
    void StartHold();
    void UpdateVal(float value);
    void EndHold();
    /// Its object is on.
    bool IsVisible() const;

private:
    Ref<ProgressBar> progress;
};

}  // namespace ink
