#include "game/tattoo/TattooingManager.h"

#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "game/tattoo/TattooBrushData.h"

namespace ink {

INK_REGISTER(TattooingManager);

void TattooingManager::Describe(Fields& fields) {
    fields.Required("camera", camera)
        .Required("tattooPrefab", tattooPrefab)
        .Required("brush", brush)("spawnedTattooOffset", spawnedTattooOffset)("brushSizesData", brushSizesData)(
            "brushColors", brushColors);
    if (brushSizesData.empty() || brushColors.empty()) fields.Fail("the brush needs at least one size and colour");
    fields.Operation("OnNextClick", this, &TattooingManager::OnNextClick);
    fields.Operation("ResetTattooing", this, &TattooingManager::ResetTattooing);
    fields.Operation("AutoCompleteTattoo", this, &TattooingManager::AutoCompleteTattoo);
}

void TattooingManager::Init() {
    SetBrushActive(false);
}

Routine TattooingManager::StartTattooing(TattooData* /*design*/, Ref<TattooingClient> customer) {
    tattooingClient = customer;
    co_return;
}

void TattooingManager::SetPaintPause(bool paused) {
    pause = paused;
}

void TattooingManager::OnNextClick() {}

void TattooingManager::ResetTattooing() {}

void TattooingManager::AutoCompleteTattoo() {}

Routine TattooingManager::CheckComplete() {
    lastCheckPassed = false;
    co_return;
}

void TattooingManager::ExitTattooing(bool /*autoComplete*/) {
    TattooingByPlayer = false;
    ClearTattooing();
}

void TattooingManager::ClearTattooing() {
    currentTattoo = nullptr;
    pause = false;
    waitForReset = false;
}

bool TattooingManager::HasCurrentTattoo() const {
    return currentTattoo;
}

Tattoo* TattooingManager::CurrentTattoo() const {
    return currentTattoo.get();
}

// Brush settings

void TattooingManager::SetBrushSize(int level) {
    if (level < 0 || level >= static_cast<int>(brushSizesData.size())) return;
    brushSizeLevel = level;
    BrushSizeChanged.Raise();
}

void TattooingManager::SetBrushSize(const BrushSizeData& brushSize) {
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
    return brushSizesData[brushSizeLevel]->Value();
}

Color TattooingManager::GetBrushColor() const {
    return brushColors[brushColor]->Value();
}

void TattooingManager::SetCameraActive(bool on) {
    if (camera) camera->SetActive(on);
}

TattooQuality TattooingManager::GetTattooQuality(float score) {
    if (score < 0.5f) return TattooQuality::Bad;
    if (score < 0.75f) return TattooQuality::Good;
    return TattooQuality::Awesome;
}

void TattooingManager::SetBrushActive(bool on) {
    if (brush) brush->SetActive(on);
}

void TattooingManager::OnDestroy() {
    LastDoneTattooSprite.reset();
}

}  // namespace ink
