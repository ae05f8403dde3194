#pragma once

#include "engine/ui/WidgetPart.h"

namespace ink {

enum class ViewState { Hidden, Showing, Shown, Hiding };

/// Every transition but None also fades. A slide is named for the side that the view comes from.
enum class Transition { None, Fade, Pop, FromLeft, FromRight, FromTop, FromBottom };

/// A screen, or a tab's page, that shows and hides with a short transition in real time. While hidden its objects
/// stay active, but are neither laid out, drawn nor hit. From Hide on it takes no input.
class View final : public WidgetPart {
public:
    void Describe(Fields& fields) override;

    ViewState State() const { return state; }
    /// Showing or shown.
    bool IsVisible() const { return state == ViewState::Showing || state == ViewState::Shown; }
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void SetVisible(bool visible);
    void SetVisibleInstantly(bool visible);

    /// Off, it stays in sight but pointers pass through it.
    void SetTakesInput(bool value) { takesInput = value; }
    /// Off, it is neither drawn nor hit, whatever its state.
    void SetDrawn(bool value) { drawn = value; }

    void Affect(WidgetState& inherited) const override;

    // The first two come as a transition begins, the others as it ends.
    Event<> onShow;
    Event<> onHide;
    Event<> onShown;
    Event<> onHidden;

private:
    void Update() override;
    void OnDisable() override;
    void Finish();
    void Pose();

    ViewState state = ViewState::Hidden;
    Transition transition = Transition::Fade;
    float duration = 0.18f;   // seconds
    Ref<SceneObject> moving;  // what pops or slides, when not the whole view
    float progress = 0;       // 0 hidden, 1 shown
    bool takesInput = true;
    bool drawn = true;
};

}  // namespace ink
