/*
 * Drives the tattooing brush with simulated presses and checks what it shows, sounds and paints.
 * The fixture sets up a camera, a brush, a canvas and one interface button by hand, and converts
 * design pixels to finger positions, so a test can say which pixel it wants to hit. A press on the
 * skin first arms the brush for half a second and then draws until it is let go. The tests walk
 * through that sequence and its interruptions: an early release, a release over the interface, a
 * change of ink or size, and the brush being switched off.
 */
#include <string>
#include <vector>

#include "TattooCanvasFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/paint/DecalBrush.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/SoundEngine.h"
#include "game/tattoo/TattooingBrush.h"
#include "game/tattoo/TattooingManager.h"

namespace ink {
namespace {

/// The close-up camera of the game with the brush under it, a canvas of the small design in front, the manager that
/// holds the brush settings, the sounds, and a button at the bottom left of the 1280 by 720 screen.
class TattooingBrushTest : public TattooCanvasTest {
protected:
    // The brush sits at 0.99 in front of the camera and the canvas at 1, so the brush's point is
    // drawn just before the skin and not inside it.
    TattooingBrushTest() {
        Spawn(R"({ "name": "Parlour", "children": [
            { "name": "SoundEngine", "template": "templates/core/sound-engine" },
            { "name": "CloseUp", "components": { "Camera": { "fieldOfView": 60, "cullingMask": [14] } },
              "children": [{ "name": "Brush", "template": "templates/tattoo/brush", "position": [0, 0, 0.99] }] },
            { "name": "TattooingManager", "components": { "TattooingManager": {
                "camera": "CloseUp", "tattooPrefab": "templates/tattoo/canvas", "brush": "Brush",
                "spawnedTattooOffset": [0, 0, 1],
                "brushSizesData": ["data/tattoos/sizes/fine", "data/tattoos/sizes/small", "data/tattoos/sizes/medium",
                                   "data/tattoos/sizes/large"],
                "brushColors": ["data/tattoos/colors/red", "data/tattoos/colors/blue"] } } },
            { "name": "Screen", "components": { "Canvas": {} }, "children": [
              { "name": "Swatch", "components": { "Widget": { "anchor": "BottomLeft", "size": [200, 100] },
                                                  "Button": {} } }] }
        ] })");
        brush = FindObject("Brush")->GetComponent<TattooingBrush>();
        manager = TattooingManager::Instance;
        // The canvas that the manager would make: one unit in front of the camera, a hundred pixels to the unit.
        canvas = &NewCanvas();
        // The canvas becomes a child of the camera, so the local position below is measured from
        // the eye.
        canvas->transform().SetParent(&FindObject("CloseUp")->transform());
        canvas->transform().SetLocalPosition({0, 0, 1});
        RunFrames(2);
    }

    /// Where a pixel of the design shows on the screen, and where to put the finger so that the brush point, which
    /// sits beside it, lands there.
    Vec2 ScreenOf(Vec2 pixel) const {
        // Turns a pixel into a place on the canvas, which is centred on its own origin and whose
        // pixel rows count downwards. Pixel (30, 50) gives x = 30 / 100 - 0.5 = -0.2 and y = 0.5 -
        // 50 / 100 = 0, so it lies 0.2 units left of the middle.
        const Vec3 world = canvas->transform().TransformPoint(Vec3{pixel.x / 100 - 0.5f, 0.5f - pixel.y / 100, 0});
        return Vec2{brush->cam->WorldToScreenPoint(world)};
    }
    // The brush adds its offset to the finger's position, so the offset is taken off here for the
    // point to land on the pixel.
    Vec2 FingerFor(Vec2 pixel) const { return ScreenOf(pixel) - brush->offset; }

    bool MachineSounds() const { return SoundEngine::Instance->GetBank(ClipType::TATTOOING)->Source()->IsPlaying(); }
    // Reads the painted texture of the front layer. An alpha of 0 means that the pixel has not
    // been painted.
    Pixel PaintAt(int x, int y) const {
        return canvas->layers.front()->visualLayer->PaintableSpriteTexture->Pixels().At(x, y);
    }
    std::string Countdown() const { return brush->activationDelayText->Text(); }
    // Only time passes here. A finger that is down stays down where it was; after a release this
    // is plain waiting.
    void HoldFor(float seconds) { RunSeconds(seconds); }

    TattooingBrush* brush = nullptr;
    TattooingManager* manager = nullptr;
    Tattoo* canvas = nullptr;
    // The middle of the 200 by 100 button in the corner, in screen pixels, so a press here hits
    // the interface and not the skin.
    const Vec2 swatch{100, 50};
};

TEST_F(TattooingBrushTest, APressArmsForHalfASecondCountingDownThenPaintsWithTheMachineUntilLetGo) {
    Press(FingerFor({30, 50}));
    EXPECT_TRUE(brush->IsArming());
    EXPECT_TRUE(brush->activationProgressObject->IsActive());
    // The text is noted only when it changes, so the 24 readings shrink to the three numbers and
    // their order can be compared.
    std::vector<std::string> shown{Countdown()};
    for (int frame = 0; frame < 23; ++frame) {  // 0.4 s
        RunFrames(1);
        if (shown.back() != Countdown()) shown.push_back(Countdown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(canvas->Activated()) << "nothing is painted while arming";
    Release(FingerFor({30, 50}));
    EXPECT_FALSE(brush->IsArming());
    EXPECT_FALSE(brush->activationProgressObject->IsActive());
    // Waits a full delay more after the release, long enough for a countdown that had not been
    // cancelled to end and paint.
    HoldFor(0.5f);
    EXPECT_FALSE(canvas->Activated()) << "a press let go within the delay paints nothing, also afterwards";
    EXPECT_FALSE(MachineSounds());

    Press(FingerFor({30, 50}));
    // Slightly longer than the delay of half a second, so the brush has certainly gone from arming
    // to drawing.
    HoldFor(0.55f);
    EXPECT_TRUE(brush->IsDrawing());
    EXPECT_FALSE(brush->activationProgressObject->IsActive());
    EXPECT_TRUE(MachineSounds());
    EXPECT_TRUE(canvas->Activated());
    EXPECT_EQ(PaintAt(30, 50), Pixel::From(Ink("red")));
    // The finest brush has a radius of 6, so one stamp covers about 3.14 * 36 = 113 pixels. The
    // red region has 1600 and earns half the score: 0.5 * 113 / 1600 is about 0.035. The tolerance
    // of 0.02 still tells this from an empty canvas.
    EXPECT_NEAR(canvas->GetScore(), 0.5f * 113 / 1600, 0.02f) << "a stamp of the finest brush on the red region";
    Release(FingerFor({30, 50}));
    EXPECT_FALSE(brush->IsDrawing());
    EXPECT_FALSE(MachineSounds());
}

TEST_F(TattooingBrushTest, ThePointTrailsTheFingerAtAQuarterOfItsSpeedWhileArming) {
    const Vec2 from = FingerFor({30, 50}), to = FingerFor({70, 50});
    // Moves the finger and returns which share of the remaining way the point covered in that
    // step. The target needs the offset added, because the pointer position already contains it.
    const auto stepShare = [&](Vec2 target) {
        const Vec2 before{brush->PointerPosition()};
        MoveTo(target);
        return glm::length(Vec2{brush->PointerPosition()} - before) / glm::length(target + brush->offset - before);
    };
    Press(from);
    // A press puts the point in its place at once; only later moves are smoothed.
    EXPECT_NEAR(Vec2{brush->PointerPosition()}.x, (from + brush->offset).x, 1e-3f);
    // One frame covers 10 / 60 of the way when drawing, about 0.167, and a quarter of that while
    // arming, about 0.042.
    EXPECT_NEAR(stepShare(to), 0.25f * 10 / 60, 1e-3f);
    HoldFor(0.5f);
    ASSERT_TRUE(brush->IsDrawing());
    // During the hold the point has moved towards the second position, so going back to the first
    // leaves a distance to measure.
    EXPECT_NEAR(stepShare(from), 10.0f / 60, 1e-3f);
    // The point on the canvas follows: it stands where the smoothed position shows, as far away as the brush.
    const Vec3 shown = brush->cam->WorldToScreenPoint(brush->pointer->Position());
    // The z of a screen point is its distance in front of the camera, so the check below proves
    // that the pointer keeps the brush's own depth of 0.99.
    EXPECT_NEAR(glm::distance(Vec2{shown}, Vec2{brush->PointerPosition()}), 0, 0.05f);
    EXPECT_NEAR(shown.z, 0.99f, 1e-4f);
}

TEST_F(TattooingBrushTest, APressOnTheInterfaceDoesNotArmAndALetGoThereKeepsItDrawingForTheNextPress) {
    Press(swatch);
    // Longer than the delay, so a press wrongly taken as one on the skin would be drawing by now.
    HoldFor(0.6f);
    EXPECT_FALSE(brush->IsArming() || brush->IsDrawing());
    Release(swatch);

    Press(FingerFor({30, 50}));
    HoldFor(0.55f);
    ASSERT_TRUE(brush->IsDrawing());
    MoveTo(swatch);
    // A release over the interface does not end the drawing state. The player can change ink or
    // needle and go on without a new countdown.
    Release(swatch);
    EXPECT_TRUE(brush->IsDrawing()) << "let go over the interface";
    EXPECT_FALSE(MachineSounds()) << "with no finger on the skin, the machine rests";
    // Another ink picked on the interface leaves no mark of it where the stroke ended.
    manager->SetBrushColor(1);
    // Several touches of the button while the brush still counts as drawing. If one of them
    // reached the canvas, the new blue ink would cover the red stamp.
    Tap(swatch);
    Press(swatch);
    Release(swatch);
    EXPECT_EQ(PaintAt(30, 50), Pixel::From(Ink("red")));

    Press(FingerFor({70, 50}));
    // Drawing was never ended, so this press skips the countdown, and the machine starts with it.
    EXPECT_FALSE(brush->IsArming());
    EXPECT_TRUE(MachineSounds());
    EXPECT_EQ(PaintAt(70, 50), Pixel::From(Ink("blue"))) << "the next press paints at once, where it is";
    // Pixel 60 lies on the straight line from 30 to 70 and 10 pixels from the new stamp, outside
    // its radius of 6, so only a joining line could have coloured it.
    EXPECT_EQ(PaintAt(60, 50).a, 0) << "and draws no line from where the last stroke ended";
    Release(FingerFor({70, 50}));
    EXPECT_FALSE(brush->IsDrawing());

    // Let go on the interface while it counts down: it draws once the delay is over, but stays silent until the
    // next press on the skin.
    Press(FingerFor({30, 50}));
    // The finger leaves the skin during the countdown. Since it is let go on the interface, the
    // countdown is not cancelled as it would be on the skin.
    MoveTo(swatch);
    Release(swatch);
    HoldFor(0.5f);
    ASSERT_TRUE(brush->IsDrawing());
    EXPECT_FALSE(MachineSounds());
    Press(FingerFor({30, 50}));
    EXPECT_TRUE(MachineSounds());
}

TEST_F(TattooingBrushTest, ASizeOrColourChosenWhileDrawingChangesTheStampAndTheRingAtOnce) {
    Press(FingerFor({20, 40}));
    HoldFor(0.55f);
    ASSERT_TRUE(brush->IsDrawing());
    // Fixes the starting size, so that the change to 32 below is known to come from the call.
    EXPECT_FLOAT_EQ(brush->paintDecal2D->radius, 6);
    manager->SetBrushColor(1);
    // Sizes are chosen by index, and 3 is the last of the four. The same index picks the ring's
    // scale and the height of the countdown display.
    manager->SetBrushSize(3);
    EXPECT_EQ(brush->paintDecal2D->color, Ink("blue"));
    EXPECT_FLOAT_EQ(brush->paintDecal2D->radius, 32);
    EXPECT_EQ(brush->pointCenter->GetColor(), Ink("blue"));
    EXPECT_FLOAT_EQ(brush->point->transform().LocalScale().x, brush->pointSizes[3]);
    EXPECT_FLOAT_EQ(brush->activationProgressObject->transform().LocalPosition().y, brush->activationYOffset[3]);
    // The finger has not moved, so one frame is enough for the held brush to stamp again with its
    // new settings.
    RunFrames(1);
    EXPECT_EQ(PaintAt(20, 40), Pixel::From(Ink("blue")));
    // The distance of 25 lies between the old radius of 6 and the new one of 32, so paint here
    // proves the size and not only the colour.
    EXPECT_EQ(PaintAt(20, 40 + 25), Pixel::From(Ink("blue"))) << "25 pixels away: only the large brush reaches";
}

TEST_F(TattooingBrushTest, PutAwayMidStrokeOrMidCountdownTheMachineFallsSilentAndNothingGoesOn) {
    Press(FingerFor({30, 50}));
    HoldFor(0.55f);
    ASSERT_TRUE(MachineSounds());
    // Switched off with the finger still down: no release reaches the brush, so the switching off
    // itself has to end the stroke and the sound.
    brush->object().SetActive(false);
    EXPECT_FALSE(MachineSounds());
    EXPECT_FALSE(brush->IsDrawing());
    Release(FingerFor({30, 50}));
    brush->object().SetActive(true);

    // This press has to arm again. Had the drawing state survived, the brush would paint at once
    // and the check for arming would fail.
    Press(FingerFor({30, 50}));
    HoldFor(0.2f);
    ASSERT_TRUE(brush->IsArming());
    brush->object().SetActive(false);
    Release(FingerFor({30, 50}));
    // Together with the 0.2 s before, this is more than the delay, so a countdown that had kept
    // its start time would be over when the brush returns.
    HoldFor(0.5f);
    brush->object().SetActive(true);
    // Gives the brush a frame of its own after its return, in which anything left over would show.
    RunFrames(1);
    EXPECT_FALSE(brush->IsArming() || brush->IsDrawing()) << "the countdown ended with the brush";
    EXPECT_FALSE(MachineSounds());
    EXPECT_FALSE(brush->activationProgressObject->IsActive());
}

}  // namespace
}  // namespace ink
