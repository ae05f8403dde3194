#pragma once

#include <memory>

#include "engine/image/Image.h"

namespace ink {

class Window;

/// What one picture took, interface included.
struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
    /// Calls that only laid the solid things' depth before their colour; neither they nor their triangles are counted
    /// above.
    int depthCalls = 0;
    /// Of the world's picture, which the quality level sets; the interface is always drawn at the screen's size.
    IVec2 resolution{0, 0};
};

/// Draws the current world with OpenGL ES. It may outlive any number of worlds, but not its window.
class SceneRenderer {
public:
    explicit SceneRenderer(Window& target);
    ~SceneRenderer();

    /// Draws the cameras and the interface at the world's screen size.
    DrawStats Draw();
    /// Shows the last picture in the window.
    void Present();
    /// Waits until the last picture is complete, for timing it.
    void Finish();
    /// The last picture.
    Image Capture();

private:
    struct Pipeline;

    Window& window;
    std::unique_ptr<Pipeline> pipeline;
};

}  // namespace ink
