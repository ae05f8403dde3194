#pragma once

#include <chrono>
#include <string>

#include "engine/base/Color.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/paint/PaintTexture.h"
#include "engine/paint/PaintableSprite.h"
#include "engine/ui/InterfaceFixture.h"
#include "game/tattoo/Tattoo.h"
#include "game/tattoo/TattooBodyPartData.h"
#include "game/tattoo/TattooBrushData.h"
#include "game/tattoo/TattooData.h"

namespace ink {

/// A screen of 1280 by 720 pixels, and a canvas of the game's template for a small design of plain rectangles, 100 by
/// 100 pixels, so that a test can touch an exact share of anything: the red region is x 10 to 50 and the blue one x 50
/// to 90, both y 30 to 70 (1600 pixels each); the error area is the rows above 10 and below 90 (2000 pixels, 200 to a
/// tenth).
class TattooCanvasTest : public InterfaceTest {
protected:
    TattooCanvasTest() {
        const auto picture = [&](const std::string& name, std::string_view shapes) {
            content.Write("test-art/" + name + ".svg",
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">" +
                              std::string(shapes) + "</svg>");
        };
        picture("left", R"(<rect x="10" y="30" width="40" height="40" fill="#fff"/>)");
        picture("right", R"(<rect x="50" y="30" width="40" height="40" fill="#fff"/>)");
        picture("error",
                R"(<rect width="100" height="10" fill="#fff"/><rect y="90" width="100" height="10" fill="#fff"/>)");
        picture("outline",
                R"(<rect x="10" y="30" width="80" height="40" fill="none" stroke="#1b1b1b" stroke-width="2"/>)");
        picture("final", R"(<rect x="10" y="30" width="40" height="40" fill="#d62828"/>
                            <rect x="50" y="30" width="40" height="40" fill="#1d6fd8"/>)");
        content.Write("test-art/halves.json", R"({ "type": "TattooData", "productId": 90,
            "localizationNameKey": "TATTOO_ANCHOR", "OutlineAsset": "test-art/outline",
            "ErrorMaskAsset": "test-art/error", "FinalAsset": "test-art/final",
            "CorrectLayers": [{ "SpriteAsset": "test-art/left", "Color": "data/tattoos/colors/red" },
                              { "SpriteAsset": "test-art/right", "Color": "data/tattoos/colors/blue" }] })");
    }

    /// One of the game's brush colours: "red", "blue"...
    static Color Ink(const std::string& name) { return Load<BrushColorData>("data/tattoos/colors/" + name).Value(); }

    /// A canvas of the game's template, initialised for a design, with painting on.
    Tattoo& NewCanvas(const std::string& design = "test-art/halves", const TattooBodyPartData* bodyPart = nullptr) {
        Tattoo& canvas = Instantiate<Tattoo>(Load<Template>("templates/tattoo/canvas"));
        const RoutineHandle setUp = StartTask(*this, canvas.Initialize(&Load<TattooData>(design), bodyPart));
        // Its masks are drawn on another thread, which runs on the clock on the wall rather than the test's frames.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (setUp.IsRunning() && std::chrono::steady_clock::now() < giveUp) RunFrames(1);
        EXPECT_FALSE(setUp.IsRunning()) << "the canvas was not ready in twenty seconds";
        return canvas;
    }

    /// What the brush does with one stroke: the stamp, swept from one pixel to another, reaches every picture of the
    /// canvas that takes paint, each through its own mask.
    static void Stroke(Tattoo& canvas, Vec2 from, Vec2 to, float radius, Color color) {
        for (PaintableSprite* sprite : canvas.GetComponentsInChildren<PaintableSprite>()) {
            if (sprite->IsActiveAndEnabled()) sprite->Texture()->Paint(from, to, radius, Pixel::From(color));
        }
    }
    /// Fills a rectangle of pixels (right and bottom edges left out) row by row.
    static void Fill(Tattoo& canvas, IVec2 min, IVec2 max, Color color) {
        for (int y = min.y; y < max.y; ++y) {
            Stroke(canvas, Vec2(float(min.x) + 0.5f, float(y) + 0.5f), Vec2(float(max.x) - 0.5f, float(y) + 0.5f), 0.5f,
                   color);
        }
    }
};

}  // namespace ink
