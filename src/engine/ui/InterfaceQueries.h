#pragma once

// What a player can see and press, for tools and tests.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace ink {

class SceneObject;

struct WidgetInfo {
    Ref<SceneObject> object;
    /// Without tags (see PlainText). A control's text is that of the labels in it, joined by blanks.
    std::string text;
    Rect rect;                 // pixels, y up
    bool isControl = false;    // it handles presses or drags
    bool interactable = true;  // it takes input and is not greyed
    bool inView = true;        // its centre is on the screen and not scrolled away
    bool overflows = false;    // a label whose text does not fit
};

/// Every shown widget on the screen canvases, bottom first, those scrolled out of view included.
std::vector<WidgetInfo> ShownWidgets();
/// The texts of the labels that are in view.
std::vector<std::string> VisibleTexts();

/// Scrolls the lists around a widget until it is in view.
void ScrollIntoView(SceneObject& object);
/// A point at which a press reaches the widget, or the control that it is part of. Nothing when it is hidden,
/// scrolled away or covered.
std::optional<Vec2> ReachablePoint(SceneObject& object);

}  // namespace ink
