/*
 * Checks the path from a finger on the screen to pixels in a picture. A helper turns a picture's
 * pixel into a screen point, the pointer is updated with a finger there, and the test reads which
 * pixels turned red. Most updates are made by hand to control when a stroke starts, goes on and
 * ends, while one test feeds mouse input and lets frames drive the pointer. Updates of the same
 * finger join into one stroke until it lifts or is released, so their order matters.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "PaintFixture.h"
#include "engine/input/Input.h"
#include "engine/paint/DecalBrush.h"
#include "engine/paint/PaintPointer.h"
#include "engine/paint/PaintableSprite.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace ink {
namespace {

/// A camera five units in front of the origin, looking along +z, and a pointer with a red brush.
class PaintPointerTest : public PaintKitTest {
protected:
    PaintPointerTest() {
        SceneObject& eye = SceneObject::Create("Eye");
        eye.transform().SetPosition({0, 0, -5});
        camera = &eye.AddComponent<Camera>();
        camera->main = true;
        SceneObject& hand = SceneObject::Create("Brush");
        brush = &hand.AddComponent<DecalBrush>();
        brush->radius = 6;
        brush->color = redPixel.ToColor();
        pointer = &hand.AddComponent<PaintPointer>();
        pointer->brush = brush;
        pointer->SetEnabled(false);  // driven by hand, except where a test lets it run each frame
    }

    /// A canvas of 64 by 64 pixels that the brush may reach.
    SceneObject& AddPaintable(Vec3 position = Vec3{0}, std::string name = "Canvas") {
        SceneObject& canvas = AddCanvas({64, 64}, greenPixel, position, std::move(name));
        canvas.AddComponent<PaintableSprite>();
        return canvas;
    }

    /// Where the centre of a pixel of a world sprite shows on the screen.
    Vec2 ScreenOf(SceneObject& canvas, Vec2 pixel) {
        const Rect rect = canvas.GetComponent<SpriteRenderer>()->LocalRect();
        const Vec2 share = pixel / Vec2(TextureOf(canvas).Size());
        // Pixel rows count down from the top while local y points up, so y is taken off the upper
        // edge. Pixel (0, 0) gives the top left corner, and adding 0.5 to both gives the centre of
        // the first pixel.
        const Vec3 local{rect.min.x + share.x * rect.Size().x, rect.max.y - share.y * rect.Size().y, 0};
        return Vec2{camera->WorldToScreenPoint(canvas.transform().TransformPoint(local))};
    }

    // Always finger 0, so calls in a row continue one stroke. With `up` set, this update still
    // paints and then ends the stroke.
    void PaintAt(Vec2 screen, bool up = false) { pointer->UpdateFinger(pointer->GetFinger(0, screen), true, up); }

    static bool IsRed(SceneObject& canvas, int x, int y) { return TextureOf(canvas).Pixels().At(x, y) == redPixel; }

    Camera* camera = nullptr;
    DecalBrush* brush = nullptr;
    PaintPointer* pointer = nullptr;
};

TEST_F(PaintPointerTest, APaintFingerPaintsEveryEnabledPictureUnderItEachThroughItsOwnMask) {
    // The three lie one behind the other, 0.01 apart, so a single point on the screen hits them
    // all.
    SceneObject& left = AddPaintable({0, 0, 0}, "Left");
    SceneObject& top = AddPaintable({0, 0, 0.01f}, "Top");
    SceneObject& off = AddPaintable({0, 0, 0.02f}, "Off");
    TextureOf(left).SetMask(&MaskOf({64, 64}, [](int x, int) { return x < 32; }));
    TextureOf(top).SetMask(&MaskOf({64, 64}, [](int, int y) { return y < 32; }));
    off.GetComponent<PaintableSprite>()->SetEnabled(false);

    // The pixels checked below have their centres about 3.5 from this point, well within the
    // radius of 6, so only the masks can keep paint off them.
    PaintAt(ScreenOf(left, {32, 32}));
    EXPECT_TRUE(IsRed(left, 29, 34));
    EXPECT_FALSE(IsRed(left, 34, 29)) << "outside its mask";
    EXPECT_TRUE(IsRed(top, 34, 29));
    EXPECT_FALSE(IsRed(top, 29, 34)) << "outside its mask";
    EXPECT_FALSE(TextureOf(off).IsActivated()) << "a disabled picture takes no paint";
    EXPECT_TRUE(TextureOf(left).IsActivated());
}

TEST_F(PaintPointerTest, TheStampLandsOnThePixelUnderThePointWhateverThePicturesPose) {
    struct Case {
        const char* name;
        Vec3 position, euler, scale;
    };
    const Case cases[] = {
        {"facing the camera", {0, 0, 0}, {0, 0, 0}, Vec3{1}},
        {"rolled, stretched and aside", {0.8f, -0.3f, 1}, {0, 0, 35}, {1.5f, 0.7f, 1}},
        {"turned away a little", {0, 0.2f, 0.5f}, {20, 25, 0}, Vec3{1}},
    };
    brush->radius = 1.2f;
    for (const Case& pose : cases) {
        SCOPED_TRACE(pose.name);
        SceneObject& canvas = AddPaintable();
        canvas.transform().SetPosition(pose.position);
        canvas.transform().SetEulerAngles(pose.euler);
        canvas.transform().SetLocalScale(pose.scale);
        // Lifting at once keeps the next pose's stamp from being joined to this one by a line.
        PaintAt(ScreenOf(canvas, {10.5f, 50.5f}), true);
        EXPECT_TRUE(IsRed(canvas, 10, 50));
        // The mirror images of column 10 and row 50 are 63 - 10 = 53 and 63 - 50 = 13. This pixel
        // is flipped both ways, and the next two are flipped one way each.
        EXPECT_FALSE(IsRed(canvas, 53, 13)) << "mirrored";
        EXPECT_FALSE(IsRed(canvas, 10, 13));
        EXPECT_FALSE(IsRed(canvas, 53, 50));
        Destroy(canvas);
        RunFrames(1);
    }
}

TEST_F(PaintPointerTest, AFastStrokeLeavesNoGapsAndANewStrokeStartsAfresh) {
    SceneObject& canvas = AddPaintable();
    brush->radius = 1;
    PaintAt(ScreenOf(canvas, {5.5f, 32.5f}));
    // With a radius of 1, two separate dots would leave almost the whole row green, so the update
    // has to paint the line between them.
    PaintAt(ScreenOf(canvas, {60.5f, 32.5f}));  // one frame later, far away
    for (int x = 5; x <= 60; ++x) EXPECT_TRUE(IsRed(canvas, x, 32)) << x;

    // A finger that lifted, or was released, goes down again without a line from where it was.
    PaintAt(ScreenOf(canvas, {60.5f, 10.5f}), true);
    // Row 21 is halfway between the last point, at 32.5, and the new one, at 10.5.
    EXPECT_TRUE(IsRed(canvas, 60, 21)) << "the lifting update still paints on from the last point";
    PaintAt(ScreenOf(canvas, {5.5f, 10.5f}));
    // A line from the point where the finger lifted would run along row 10 and cross this column.
    EXPECT_FALSE(IsRed(canvas, 32, 10));
    pointer->ReleaseFinger(0);
    PaintAt(ScreenOf(canvas, {5.5f, 55.5f}));
    // Row 44 lies between the two points. Rows 31 to 33 would prove nothing, as the first stroke
    // has already painted them here.
    EXPECT_FALSE(IsRed(canvas, 5, 32 + 12));
    EXPECT_TRUE(IsRed(canvas, 5, 55));
}

TEST_F(PaintPointerTest, APreviewFingerOnlyFindsWhereTheStampWouldLand) {
    SceneObject& canvas = AddPaintable();
    SceneObject& off = AddPaintable({0, 0, 0.01f}, "Off");
    // It lies under the same point as the canvas, so a single entry below shows that a disabled
    // picture is skipped in the preview too.
    off.GetComponent<PaintableSprite>()->SetEnabled(false);

    pointer->UpdateFinger(pointer->GetFinger(pointer->previewFinger, ScreenOf(canvas, {20, 40})), false, false);
    ASSERT_EQ(pointer->Previewed().size(), 1u);
    EXPECT_EQ(pointer->Previewed()[0].sprite.get(), canvas.GetComponent<PaintableSprite>());
    EXPECT_NEAR(pointer->Previewed()[0].pixel.x, 20, 0.01);
    EXPECT_NEAR(pointer->Previewed()[0].pixel.y, 40, 0.01);
    EXPECT_FALSE(TextureOf(canvas).IsActivated());
    // The pixels are compared as well, so the check does not rest on the flag alone.
    EXPECT_TRUE(std::ranges::equal(TextureOf(canvas).Pixels().Pixels(), TextureOf(canvas).Start().Pixels()));

    // An update that finds nothing must also clear what the same finger found before.
    pointer->UpdateFinger(pointer->GetFinger(pointer->previewFinger, {2, 2}), false, false);
    EXPECT_TRUE(pointer->Previewed().empty()) << "nothing under that corner of the screen";

    // Any finger updated with neither flag previews, and what it found goes when it is released.
    pointer->UpdateFinger(pointer->GetFinger(7, ScreenOf(canvas, {20, 40})), false, false);
    EXPECT_EQ(pointer->Previewed().size(), 1u);
    pointer->ReleaseFinger(7);
    EXPECT_TRUE(pointer->Previewed().empty());
    EXPECT_FALSE(TextureOf(canvas).IsActivated());
}

TEST_F(PaintPointerTest, EnabledItPaintsEachFrameWhileTheButtonIsHeldAndPreviewsOtherwise) {
    SceneObject& canvas = AddPaintable();
    brush->radius = 1;
    pointer->SetEnabled(true);
    Input& input = Service<Input>();
    const Vec2 start = ScreenOf(canvas, {10.5f, 20.5f}), end = ScreenOf(canvas, {50.5f, 20.5f});

    input.OnMouseMove(start);
    RunFrames(1);
    ASSERT_EQ(pointer->Previewed().size(), 1u);
    EXPECT_FALSE(TextureOf(canvas).IsActivated());

    input.OnMouseButton(MouseButton::Left, true, start);
    RunFrames(1);
    EXPECT_TRUE(IsRed(canvas, 10, 20));
    EXPECT_TRUE(pointer->Previewed().empty());
    // The mouse jumps 40 pixels of the picture between two frames, so the row is filled only if
    // the held stroke joins its points.
    input.OnMouseMove(end);
    RunFrames(1);
    for (int x = 10; x <= 50; ++x) EXPECT_TRUE(IsRed(canvas, x, 20)) << x;

    input.OnMouseButton(MouseButton::Left, false, end);
    // The release gets a frame of its own before the mouse moves on. In one frame with the move,
    // the lifting update could still paint a line to the new place.
    RunFrames(1);
    input.OnMouseMove(ScreenOf(canvas, {50.5f, 40.5f}));
    RunFrames(1);
    EXPECT_FALSE(IsRed(canvas, 50, 40)) << "the stroke ended with the release";
    // Halfway down the path from the release to the new place, where a stroke that went on would
    // have left paint.
    EXPECT_FALSE(IsRed(canvas, 50, 30));
    // With the button up, the same finger position is previewed again.
    EXPECT_EQ(pointer->Previewed().size(), 1u);
}

TEST_F(PaintPointerTest, ItPaintsAPictureOnAScreenCanvasToo) {
    Spawn(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
        {"name": "Sheet", "components": {"Widget": {"size": [200, 100]}, "Picture": {}, "PaintTexture": {},
                                         "PaintableSprite": {}}}]})");
    SceneObject& sheet = *FindObject("Screen/Sheet");
    sheet.GetComponent<Picture>()->SetTexture(&Keep(Image({40, 40}, greenPixel)));
    // The widget's place on the screen is read only after a frame has run with the new texture.
    RunFrames(1);
    // The square picture fits the wide widget: 100 dp a side in its middle, so 2.5 dp to a pixel.
    const Rect shown = Widget::Of(sheet).ScreenRect();
    const Vec2 centre = shown.Center();
    brush->radius = 1;
    // The picture reaches 50 dp from its middle, so this point is 5 dp in from the left and top
    // edges, and 5 / 2.5 makes it pixel (2, 2).
    PaintAt(centre + Vec2{-45, 45}, true);  // up and to the left: near the picture's top left corner
    EXPECT_TRUE(IsRed(sheet, 2, 2));
    // Row 37 mirrors row 2 in a picture of 40 rows, so red here would mean it was painted upside
    // down.
    EXPECT_FALSE(IsRed(sheet, 2, 37));
    const auto reds = [&] { return std::ranges::count(TextureOf(sheet).Pixels().Pixels(), redPixel); };
    const auto before = reds();
    // 60 dp is past the picture's half width of 50 but within the widget's 100. Counting the red
    // pixels of the whole picture would also reveal paint pushed onto its edge.
    PaintAt(centre + Vec2{60, 0}, true);  // beside the picture, inside the widget
    EXPECT_EQ(reds(), before);
    PaintAt(centre, true);
    EXPECT_TRUE(IsRed(sheet, 20, 20));
}

}  // namespace
}  // namespace ink
