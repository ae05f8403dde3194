#pragma once

#include <optional>

#include "engine/ui/WidgetPart.h"

namespace ink {

/// The root of a tree of widgets that covers the window. It is scaled to be at least 1280 by 720 dp.
/// Inside another canvas it only gives its widgets a sorting order of their own. Disabling it hides them.
class Canvas : public WidgetPart {
public:
    static constexpr Vec2 referenceSize{1280, 720};

    /// Pixels to a dp on every screen canvas.
    static float ScreenScale();

    void Describe(Fields& fields) override;

    /// Higher orders lie on top. Without one, a nested canvas is drawn in its place in the tree.
    std::optional<int> order;

    bool IsRoot() const;
    /// The state that the root widget starts from.
    virtual WidgetState RootState() const;
    void Affect(WidgetState& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ink
