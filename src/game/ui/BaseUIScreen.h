#pragma once

#include "engine/scene/Component.h"

namespace ink {

class View;

/// A screen of the game: a scene object with a View that shows and hides with its transition. Showing switches the
/// object on when it is off; hiding only animates the view out, so the screen's state and routines carry on.
class BaseUIScreen : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void Show();
    virtual void Hide();
    /// Showing, or shown.
    bool IsVisible();
    /// Off, the screen stays in sight but ignores touches.
    void SetInteractable(bool flag);
    void SetCanvasEnabled(bool flag);

    /// The view on the screen's object, looked up again when it is not known yet.
    ink::View* View();

protected:
    /// Derived screens that have a creation hook of their own call this one first.
    void OnCreate() override;

private:
    Ref<ink::View> view;
};

}  // namespace ink
