#pragma once

#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/tasks/Routine.h"
#include "game/core/Singleton.h"
#include "game/tattoo/TattooQuality.h"

namespace ink {

class BrushColorData;
class BrushSizeData;
class SceneObject;
class Tattoo;
class TattooData;
class TattooingClient;
class Template;
class Texture;

/// Runs the player's painting of one tattoo at a time: the canvas under the close-up camera, the brush and its
/// settings, and the three ways out of a canvas: handing it in (after a confirmation and a check that anything was
/// painted at all), starting the same design again, and finishing it at once for premium currency.
///
/// The game manager opens and closes the painting around it: it switches the camera on, awaits StartTattooing,
/// lifts the pause and shows the painting screen; on a hand-in the manager calls GameManager::EndTattooing with the
/// score, which rates it and gives it to the customer.
class TattooingManager final : public Singleton<TattooingManager> {
public:
    void Describe(Fields& fields) override;

    /// The brush follows its settings through these.
    Event<> BrushSizeChanged;
    Event<> BrushColorChanged;
    /// After each tattoo the player finished.
    Event<> OnTattooingComplete;

    /// Hides the brush until the first canvas. A step of the start-up.
    void Init();

    /// Builds a canvas for the design and the customer's body part under the camera, and leaves painting paused:
    /// SetPaintPause(false) begins it. The canvas is CurrentTattoo from the first frame on.
    Routine StartTattooing(TattooData* design, Ref<TattooingClient> customer);
    /// Paused, no paint reaches the canvas.
    void SetPaintPause(bool paused);

    /// The Next button: asks whether the tattoo is done, then checks and hands it in. Ignored unless painting.
    void OnNextClick();
    /// Starts the same design again on an empty canvas, for nothing.
    void ResetTattooing();
    /// Finishes the tattoo at once for premium currency, or opens the bank when there is not enough.
    void AutoCompleteTattoo();

    /// Takes the score and, when anything was painted at all, the picture of the painted result. Its answer is
    /// LastCheckPassed() once the routine has ended.
    Routine CheckComplete();
    bool LastCheckPassed() const { return lastCheckPassed; }
    /// Hands the result to the game manager and takes the canvas away.
    void ExitTattooing(bool autoComplete);
    /// Takes the canvas away, remembering its design as the one done last.
    void ClearTattooing();

    /// Levels and colours outside the lists are ignored; a setting raises its event also when it is unchanged.
    void SetBrushSize(int level);
    void SetBrushSize(const BrushSizeData& brushSize);
    void SetBrushColor(int index);
    void SetBrushColor(const BrushColorData& color);
    /// The stamp's radius in canvas pixels.
    float GetBrushSize() const;
    Color GetBrushColor() const;
    int GetBrushLevel() const { return brushSizeLevel; }
    int GetBrushColorIndex() const { return brushColor; }
    const std::vector<const BrushSizeData*>& GetBrushSizes() const { return brushSizesData; }
    const std::vector<const BrushColorData*>& GetBrushColors() const { return brushColors; }

    /// Shows or hides the close-up camera. Shown, it frames the canvas for the screen's shape.
    void SetCameraActive(bool on);
    /// Bad below half, Good below three quarters, else Awesome.
    static TattooQuality GetTattooQuality(float score);

    /// The premium currency that finishing a tattoo at once costs.
    static constexpr int autoCompletePrice = 5;
    /// The check of a hand-in takes this long, in game time.
    static constexpr float checkSeconds = 1;
    /// How long the revealed design stands before an auto-completed tattoo ends, in game time.
    static constexpr float revealHoldSeconds = 1;
    /// The close-up shows at least this much of the canvas, in canvas units (a design is one unit square): a little
    /// more than the design's height, and wide enough for the design to stay clear of the painting screen's side
    /// panels, which take half of the screen's width. A screen narrower than 16:9 shows more skin around it.
    static constexpr Vec2 closeUpView{2.04f, 1.165f};

    bool HasCurrentTattoo() const;
    Tattoo* CurrentTattoo() const;
    bool WhileTattooing() const { return whileTattooing; }
    bool Paused() const { return pause; }
    float LastScore() const { return lastScore; }
    /// The player is painting; hints, errors, the delivery notice and a cashier's interstitial keep quiet meanwhile.
    bool TattooingByPlayer = false;
    /// TattooingByPlayer of the scene's manager, false without one.
    static bool PlayerPaints() { return Instance && Instance->TattooingByPlayer; }
    /// The reference picture of the tattoo finished last.
    std::shared_ptr<const Texture> LastOriginalTattooSprite;
    /// The painted result of the tattoo handed in last. Customers who still show it at the till hold it too, so
    /// dropping it here never takes it from them.
    std::shared_ptr<const Texture> LastDoneTattooSprite;
    /// New customers do not wish for the design done last.
    TattooData* LastDoneTattooData = nullptr;
    /// The customer being tattooed.
    Ref<TattooingClient> tattooingClient;

private:
    void OnDestroy() override;

    /// Painting stops: the screen and its Next button take no touches, the brush goes, paint is paused.
    void PausePainting();
    /// The reverse of PausePainting.
    void ResumePainting();
    void SetScreenInteractable(bool on);
    void SetBrushActive(bool on);
    /// Sets the camera's field of view so that closeUpView fits the screen at the canvas's distance.
    void FrameCanvas();
    /// What the close-up shows at the canvas's distance, in canvas units: closeUpView widened to the screen's shape.
    Vec2 ViewAtCanvas() const;
    /// Enlarges the canvas's skin, never shrinks it, until it fills the close-up edge to edge on any screen.
    void FillViewWithSkin(Tattoo& canvas) const;
    /// The dialog's two answers.
    Routine ConfirmHandIn();
    void GoBack();
    Routine Reset();
    void OnRevealed();

    Ref<SceneObject> camera;
    const Template* tattooPrefab = nullptr;
    Ref<SceneObject> brush;
    Vec3 spawnedTattooOffset{0};
    std::vector<const BrushSizeData*> brushSizesData;
    std::vector<const BrushColorData*> brushColors;
    int brushSizeLevel = 0;
    int brushColor = 0;
    Ref<Tattoo> currentTattoo;
    TattooData* currentDesign = nullptr;
    bool whileTattooing = false;
    bool pause = false;
    bool waitForReset = false;
    float lastScore = 0;
    bool lastCheckPassed = false;
};

}  // namespace ink
