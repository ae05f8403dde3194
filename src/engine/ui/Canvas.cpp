/*
 * Gives a widget tree its scale and starting state, and lists the root canvases with Interface,
 * which walks them to paint and to find hits. A nested canvas is not listed, since the walk comes
 * to it through its parent.
 */
#include "engine/ui/Canvas.h"

#include "engine/content/Fields.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Theme.h"

namespace ink {

INK_REGISTER(Canvas);

float Canvas::ScreenScale() {
    const Vec2 screen(World::Current().ScreenSize());
    // The tighter side decides: 1920 by 1080 gives 1.5, and 1280 by 1440 gives 1. The floor keeps
    // the scale above zero for a window without a size.
    return std::max(std::min(screen.x / referenceSize.x, screen.y / referenceSize.y), 0.01f);
}

void Canvas::Describe(Fields& fields) {
    fields("order", order);
}

bool Canvas::IsRoot() const {
    // The search starts at the parent, or the canvas would find itself.
    const Transform* parent = transform().Parent();
    return !parent || !parent->object().GetComponentInParent<Canvas>();
}

WidgetState Canvas::RootState() const {
    WidgetState state;
    const float scale = ScreenScale();
    state.toScreen = Affine{glm::mat2{scale}, Vec2{0}};
    state.clip = {Vec2{0}, Vec2(World::Current().ScreenSize())};
    state.pixelsPerDp = scale;
    state.foreground = Theme::Current().foreground;
    return state;
}

void Canvas::Affect(WidgetState& state) const {
    if (order) state.order = *order;
}

void Canvas::OnEnable() {
    if (IsRoot()) Service<Interface>().canvases.emplace_back(this);
    widget().Invalidate();
}

void Canvas::OnDisable() {
    if (Interface* ui = World::Current().Find<Interface>()) {
        std::erase_if(ui->canvases, [this](const Ref<Canvas>& canvas) { return !canvas || canvas == this; });
    }
}

}  // namespace ink
