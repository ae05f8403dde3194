#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Widget.h"
#include "support/WorldTest.h"

namespace ink {

/// A world with a screen of 1280 by 720 pixels, one dp to a pixel, and a finger to press it with.
class InterfaceTest : public WorldTest {
protected:
    Input& input() { return Service<Input>(); }
    Interface& ui() { return Service<Interface>(); }

    void Press(Vec2 pixels) {
        input().OnFingerDown(7, pixels);
        RunFrames(1);
    }
    void MoveTo(Vec2 pixels) {
        input().OnFingerMove(7, pixels);
        RunFrames(1);
    }
    void Release(Vec2 pixels) {
        input().OnFingerUp(7, pixels);
        RunFrames(1);
    }
    /// Down and up again before the next frame.
    void Tap(Vec2 pixels) {
        input().OnFingerDown(7, pixels);
        input().OnFingerUp(7, pixels);
        RunFrames(1);
    }

    static Widget& WidgetAt(const std::string& path) { return Widget::Of(*FindObject(path)); }
    static Vec2 CenterOf(const std::string& path) { return WidgetAt(path).ScreenRect().Center(); }

    /// The names of what a raycast hits, topmost first.
    std::vector<std::string> HitNames(Vec2 pixels) {
        std::vector<std::string> names;
        for (const InterfaceHit& hit : ui().Raycast(pixels)) names.push_back(hit.object->Name());
        return names;
    }
};

}  // namespace ink
