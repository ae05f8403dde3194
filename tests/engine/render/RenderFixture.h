#pragma once

#include <memory>

#include "engine/image/Image.h"
#include "engine/model/Model.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace ink {

/// A box of one colour, centred on the origin, with the outward winding that models have.
std::unique_ptr<Model> MakeBox(Vec3 size, Pixel color = {255, 255, 255, 255}, bool transparent = false);
/// A square in the xy plane that faces -z, towards a camera looking along +z.
std::unique_ptr<Model> MakeCard(Vec2 size, Pixel color, bool transparent);

/// A small world with an offscreen window and a renderer. The screen is small so that software drawing stays quick.
class RenderTest : public WorldTest {
protected:
    static constexpr IVec2 screen{160, 96};

    RenderTest();

    /// A camera at `position` looking at `target`.
    Camera& AddCamera(Vec3 position, Vec3 target);
    MeshRenderer& AddMesh(const Model& model, Vec3 position, std::string name = "Mesh");
    /// Draws a picture and gives it.
    Image DrawAndCapture(DrawStats* stats = nullptr);

    RenderScene& scene() { return Service<RenderScene>(); }

    /// One window and renderer serve the whole test program, as they outlive the game's worlds.
    static SceneRenderer& SharedRenderer();
    static Window& SharedWindow();
    SceneRenderer& renderer;
};

/// How far two colours are apart, in 0..255 steps of the largest channel.
int ColorDistance(Pixel a, Pixel b);

}  // namespace ink
