#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/WidgetPart.h"

namespace ink {

class Canvas;
class DrawList;

struct InterfaceHit {
    Ref<SceneObject> object;
    /// The object's layer; layer 0 stands for that of the nearest ancestor that has another.
    int layer = 0;
};

/// All screen canvases: `Service<Interface>()`. It hands pointers to their widgets and draws them.
class Interface final : public System {
public:
    Interface();
    ~Interface() override;

    /// Every widget that takes input at a point of the screen, topmost first.
    std::vector<InterfaceHit> Raycast(Vec2 pixels) const;

    void Paint(DrawList& list) const;
    void Step() override;

private:
    friend class Canvas;
};

}  // namespace ink
