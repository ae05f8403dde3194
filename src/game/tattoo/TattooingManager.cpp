/*
 * Takes one tattoo canvas at a time from creation to removal and keeps the brush size and colour
 * chosen for it. StartTattooing builds the canvas and leaves it paused; after that the Next
 * button, a reset or the paid completion can act on it, each only while whileTattooing is set and
 * pause is not. A hand-in runs OnNextClick, ConfirmHandIn, CheckComplete and ExitTattooing, while
 * the paid way joins at ExitTattooing through OnRevealed. Several steps wait across frames, so
 * currentTattoo is tested again after a wait before it is used.
 */
#include "game/tattoo/TattooingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/tattoo/Tattoo.h"
#include "game/tattoo/TattooBrushData.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooingClient.h"
#include "game/tattoo/screens/TattooingScreen.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(TattooingManager);

namespace {

void PlayUIClip(UIClipType clip) {
    if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(clip);
}

// Null when there is no UI manager or it holds no painting screen, so callers test the result each
// time.
TattooingScreen* PaintingScreen() {
    MainUIManager* screens = GameManager::Screens();
    return screens ? screens->TattooingScreen.get() : nullptr;
}

AcceptOrRejectGenericDialog* EndDialog() {
    MainUIManager* screens = GameManager::Screens();
    return screens ? screens->EndTattooingScreen.get() : nullptr;
}

}  // namespace

void TattooingManager::Describe(Fields& fields) {
    fields.Required("camera", camera)
        .Required("tattooPrefab", tattooPrefab)
        .Required("brush", brush)("spawnedTattooOffset", spawnedTattooOffset)("brushSizesData", brushSizesData)(
            "brushColors", brushColors);
    // GetBrushSize and GetBrushColor index these lists at 0 from the start, so an empty list has
    // to be reported here.
    if (brushSizesData.empty() || brushColors.empty()) fields.Fail("the brush needs at least one size and colour");
    fields.Operation("OnNextClick", this, &TattooingManager::OnNextClick);
    fields.Operation("ResetTattooing", this, &TattooingManager::ResetTattooing);
    fields.Operation("AutoCompleteTattoo", this, &TattooingManager::AutoCompleteTattoo);
}

void TattooingManager::Init() {
    SetBrushActive(false);
}

// A canvas

Routine TattooingManager::StartTattooing(TattooData* design, Ref<TattooingClient> customer) {
    tattooingClient = customer;
    currentDesign = design;
    SceneObject& canvas = Instantiate(*tattooPrefab, &camera->transform());
    canvas.transform().SetLocalPosition(spawnedTattooOffset);
    // Set before the wait below, so CurrentTattoo() already returns this canvas while it
    // initializes.
    currentTattoo = canvas.GetComponent<Tattoo>();
    FillViewWithSkin(*currentTattoo);
    // This copy remembers which canvas the routine began with. After the wait it is compared with
    // currentTattoo, so a canvas that was destroyed or replaced does not switch painting on.
    Ref<Tattoo> tattoo = currentTattoo;
    co_await tattoo->Initialize(design, customer.get());
    // A reset or the end of the game may have taken this canvas away meanwhile.
    if (!tattoo || tattoo != currentTattoo) co_return;
    tattoo->SetPaintable(false);
    SetBrushActive(true);
    waitForReset = false;
    // Painting stays on hold although whileTattooing becomes true next, so Next, reset and
    // completion are all turned away until a caller lifts the pause.
    SetPaintPause(true);
    whileTattooing = true;
    TattooingByPlayer = true;
    SetScreenInteractable(true);
}

// The flag is kept even without a canvas; with one, the canvas is told as well, so the two agree.
void TattooingManager::SetPaintPause(bool paused) {
    pause = paused;
    if (currentTattoo) currentTattoo->SetPaintable(!paused);
}

bool TattooingManager::HasCurrentTattoo() const {
    return currentTattoo;
}

Tattoo* TattooingManager::CurrentTattoo() const {
    return currentTattoo.get();
}

void TattooingManager::PausePainting() {
    SetScreenInteractable(false);
    whileTattooing = false;
    SetBrushActive(false);
    SetPaintPause(true);
}

void TattooingManager::ResumePainting() {
    SetScreenInteractable(true);
    whileTattooing = true;
    SetBrushActive(true);
    SetPaintPause(false);
}

void TattooingManager::SetScreenInteractable(bool on) {
    if (TattooingScreen* screen = PaintingScreen()) {
        screen->SetInteractable(on);
        screen->SetNextButtonInteractable(on);
    }
}

void TattooingManager::SetBrushActive(bool on) {
    if (brush) brush->SetActive(on);
}

// Handing in

void TattooingManager::OnNextClick() {
    if (!whileTattooing || pause || waitForReset) return;
    // Pausing also clears whileTattooing, so a second click while the question is open falls out
    // at the guard above.
    PausePainting();
    AcceptOrRejectGenericDialog* dialog = EndDialog();
    if (!dialog) {
        // With no dialog to ask through, the hand-in goes ahead as if accepted.
        StartRoutine(ConfirmHandIn());
        return;
    }
    AcceptOrRejectGenericDialog::Context context;
    context.Message = LocalizationManager::GetLocalizedString("UI_TATTOOING_END_ASK_MESSAGE");
    // The dialog keeps these callbacks, so they hold a Ref and test it: an answer given after the
    // manager is gone does nothing.
    context.OnAccept = [self = Ref(this)] {
        if (self) self->StartRoutine(self->ConfirmHandIn());
    };
    context.OnReject = [self = Ref(this)] {
        if (self) self->GoBack();
    };
    dialog->SetContext(std::move(context));
    dialog->Show();
    dialog->SetInteractable(true);
    PlayUIClip(UIClipType::CLICK);
}

void TattooingManager::GoBack() {
    PlayUIClip(UIClipType::CLICK);
    ResumePainting();
    if (AcceptOrRejectGenericDialog* dialog = EndDialog()) dialog->Hide();
}

Routine TattooingManager::ConfirmHandIn() {
    PlayUIClip(UIClipType::CLICK);
    // Held as a Ref because the check waits, and the dialog may be gone by the time it is to be
    // hidden.
    Ref<AcceptOrRejectGenericDialog> dialog = EndDialog();
    if (dialog) dialog->SetInteractable(false);
    co_await CheckComplete();
    if (dialog) dialog->Hide();
    if (lastCheckPassed) {
        ExitTattooing(false);
        PlayUIClip(UIClipType::NOTIFICATION);
    } else {
        ResumePainting();
        PlayUIClip(UIClipType::WRONG);
    }
}

Routine TattooingManager::CheckComplete() {
    // Cleared first, so that each early return below reads as a failed check rather than as the
    // previous result.
    lastCheckPassed = false;
    PausePainting();
    if (!currentTattoo) co_return;
    // Painting is already paused, so this score and the picture taken after the wait belong to the
    // same paint.
    lastScore = currentTattoo->GetScore();
    co_await Seconds(checkSeconds);
    if (!currentTattoo) co_return;
    if (currentTattoo->Activated()) {
        // The picture it replaces stays with the customers who show it at the till.
        LastDoneTattooSprite = currentTattoo->GetVisualTexture();
        lastCheckPassed = true;
    } else {
        // Only the manager's hold goes: a customer who still shows the last painted picture keeps it.
        LastDoneTattooSprite.reset();
    }
}

void TattooingManager::ExitTattooing(bool autoComplete) {
    if (!currentTattoo) return;
    Log::Info("Tattoo handed in: {} at {:.3f}{}", currentDesign ? currentDesign->GetName() : "no design", lastScore,
              autoComplete ? ", completed at once" : "");
    TattooingByPlayer = false;
    // Must come before ClearTattooing, which destroys the canvas this picture is asked from.
    // ContentPicture takes no ownership of it.
    LastOriginalTattooSprite = ContentPicture(currentTattoo->GetFinalSprite());
    if (GameManager::Instance) GameManager::Instance->EndTattooing(currentDesign, lastScore, autoComplete);
    OnTattooingComplete.Raise();
    ClearTattooing();
}

void TattooingManager::ClearTattooing() {
    if (currentTattoo) {
        // Recorded only while a canvas exists, so a repeated call leaves the last design as it
        // was.
        LastDoneTattooData = currentDesign;
        Destroy(currentTattoo->object());
        currentTattoo = nullptr;
    }
    whileTattooing = false;
    pause = false;
    waitForReset = false;
}

// Starting again

void TattooingManager::ResetTattooing() {
    if (!currentTattoo || !whileTattooing || pause) return;
    StartRoutine(Reset());
}

Routine TattooingManager::Reset() {
    if (TattooingScreen* screen = PaintingScreen()) screen->SetInteractable(false);
    whileTattooing = false;
    SetPaintPause(true);
    SetBrushActive(false);
    // Removed directly rather than through ClearTattooing, so a restarted design does not count as
    // the one done last. currentDesign and tattooingClient stay set for the new canvas.
    Destroy(currentTattoo->object());
    currentTattoo = nullptr;
    co_await StartTattooing(currentDesign, tattooingClient);
    if (!currentTattoo) co_return;
    SetPaintPause(false);
    if (TattooingScreen* screen = PaintingScreen()) {
        screen->SetContext(currentTattoo.get());
        screen->Show();
        screen->SetInteractable(true);
        screen->SetNextButtonInteractable(true);
    }
}

// Finishing at once

void TattooingManager::AutoCompleteTattoo() {
    if (!currentTattoo || !whileTattooing || pause) return;
    GameManager& game = *GameManager::Instance;
    // Checked before anything is paused, so when the bank opens the painting is left as it was.
    if (!game.HasEnoughPremium(autoCompletePrice)) {
        game.ShowBankTab();
        PlayUIClip(UIClipType::WRONG);
        return;
    }
    game.DecreasePremium(autoCompletePrice);
    SetScreenInteractable(false);
    SetBrushActive(false);
    // whileTattooing stays true during the reveal; this pause is what turns away a second press,
    // which would charge the price again.
    SetPaintPause(true);
    // CheckComplete does not run on this way, so the full score is set here for ExitTattooing to
    // hand on; GetTattooQuality rates 1 as Awesome.
    lastScore = 1;
    if (TattooingScreen* screen = PaintingScreen()) screen->ShowFinalAccuracy(lastScore);
    PlayUIClip(UIClipType::NOTIFICATION);
    currentTattoo->RevealFinal().AppendInterval(revealHoldSeconds).OnComplete(this, &TattooingManager::OnRevealed);
}

void TattooingManager::OnRevealed() {
    ExitTattooing(true);
    PlayUIClip(UIClipType::NOTIFICATION);
}

// Brush settings

void TattooingManager::SetBrushSize(int level) {
    if (level < 0 || level >= static_cast<int>(brushSizesData.size())) return;
    brushSizeLevel = level;
    BrushSizeChanged.Raise();
}

void TattooingManager::SetBrushSize(const BrushSizeData& brushSize) {
    // Compares addresses, not values: an entry must come from GetBrushSizes(), and an equal copy
    // is ignored.
    const auto found = std::find(brushSizesData.begin(), brushSizesData.end(), &brushSize);
    if (found != brushSizesData.end()) SetBrushSize(static_cast<int>(found - brushSizesData.begin()));
}

void TattooingManager::SetBrushColor(int index) {
    if (index < 0 || index >= static_cast<int>(brushColors.size())) return;
    brushColor = index;
    BrushColorChanged.Raise();
}

void TattooingManager::SetBrushColor(const BrushColorData& color) {
    const auto found = std::find(brushColors.begin(), brushColors.end(), &color);
    if (found != brushColors.end()) SetBrushColor(static_cast<int>(found - brushColors.begin()));
}

float TattooingManager::GetBrushSize() const {
    // No range check is needed, since the level starts at 0 and SetBrushSize refuses levels
    // outside the list.
    return brushSizesData[brushSizeLevel]->Value();
}

Color TattooingManager::GetBrushColor() const {
    return brushColors[brushColor]->Value();
}

void TattooingManager::SetCameraActive(bool on) {
    if (!camera) return;
    if (on) FrameCanvas();
    camera->SetActive(on);
}

void TattooingManager::FrameCanvas() {
    Camera* view = camera->GetComponent<Camera>();
    const float distance = spawnedTattooOffset.z;
    if (!view || distance <= 0) return;
    // Half the visible height over the distance is the tangent of half the angle. A height of 1.53
    // at distance 2 gives 2 * atan(0.3825), about 41.9 degrees.
    view->fieldOfView = glm::degrees(2 * std::atan(ViewAtCanvas().y / 2 / distance));
}

Vec2 TattooingManager::ViewAtCanvas() const {
    const IVec2 screen = World::Current().ScreenSize();
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(std::max(screen.y, 1));
    // The larger height wins, so neither side of closeUpView is cut off. At 1920 by 1080 the width
    // needs only 1.1475, so 1.165 stands and the view is about 2.07 wide; at 4:3 the width needs
    // 1.53, giving 2.04 by 1.53.
    const float height = std::max(closeUpView.y, closeUpView.x / aspect);
    return {height * aspect, height};
}

void TattooingManager::FillViewWithSkin(Tattoo& canvas) const {
    SpriteRenderer* skin = canvas.bodyRenderer.get();
    if (!skin || skin->size.x <= 0 || skin->size.y <= 0) return;
    // Beyond the skin's picture lies only the camera's background, a flat band beside the skin on a wide screen.
    const Vec2 view = ViewAtCanvas();
    // One factor for both sides keeps the skin's proportions. For a view of 2.04 by 1.53, a skin
    // of 1.5 by 1.5 needs 1.36 and 1.02, so it grows by 1.36 to 2.04 by 2.04.
    skin->size *= std::max({1.0f, view.x / skin->size.x, view.y / skin->size.y});
}

TattooQuality TattooingManager::GetTattooQuality(float score) {
    // A score right on a bound gets the better rating: 0.5 is Good and 0.75 is Awesome.
    if (score < 0.5f) return TattooQuality::Bad;
    if (score < 0.75f) return TattooQuality::Good;
    return TattooQuality::Awesome;
}

void TattooingManager::OnDestroy() {
    LastDoneTattooSprite.reset();
}

}  // namespace ink
