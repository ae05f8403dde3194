#pragma once

#include "engine/scene/Component.h"

namespace ink {

class Label;
class ProgressBar;

/// The store's level as a number and as "Level N", with the way to the next level as a bar.
class StoreLevelView final : public Component {
public:
    void Describe(Fields& fields) override;
    /// `fill` from 0 to 1.
    void UpdateValue(int level, float fill);
    int Level() const { return lastLevel; }

private:
    void OnStart() override;
    void WriteLabels();

    Ref<Label> label;
    Ref<Label> longerLabel;
    Ref<ProgressBar> progress;
    int lastLevel = 1;
};

}  // namespace ink
