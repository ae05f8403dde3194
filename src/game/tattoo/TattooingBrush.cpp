#include "game/tattoo/TattooingBrush.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/content/Fields.h"
#include "engine/input/Pointers.h"
#include "engine/paint/DecalBrush.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/SoundEngine.h"
#include "game/core/Utils.h"
#include "game/tattoo/TattooingManager.h"

namespace ink {

INK_REGISTER(CustomPaintPointerMouse);
INK_REGISTER(TattooingBrush);

namespace {

/// The countdown runs from this number down to 1 while the brush arms.
constexpr float countdownFrom = 3;

/// The value for a size level, or the last one for a level beyond the list.
float AtLevel(const std::vector<float>& values, int level, float otherwise) {
    if (values.empty()) return otherwise;
    return values[size_t(std::clamp(level, 0, int(values.size()) - 1))];
}

/// The pointer that paints: the mouse, or the first finger on the screen.
const PointerState* PrimaryPointer() {
    const auto pointers = Service<Pointers>().All();
    return pointers.empty() ? nullptr : &pointers.front();
}

}  // namespace

// ---- CustomPaintPointerMouse

void CustomPaintPointerMouse::Describe(Fields& fields) {
    PaintPointer::Describe(fields);
}

bool CustomPaintPointerMouse::IsPainting() const {
    // A finger on the interface, picking an ink, ends the stroke where it is.
    const PointerState* finger = PrimaryPointer();
    return IsKeyHeld() && !(finger && Utils::IsInputOverUI(finger->position));
}

// ---- TattooingBrush

void TattooingBrush::Describe(Fields& fields) {
    fields("offset", offset).Required("pointer", pointer);
    fields("fixedPointerX", fixedPointerX)("fixedPointerXValue", fixedPointerXValue);
    fields("fixedPointerY", fixedPointerY)("fixedPointerYValue", fixedPointerYValue);
    fields("fixedPointerZ", fixedPointerZ)("fixedPointerZValue", fixedPointerZValue);
    fields.Required("point", point).Required("pointCenter", pointCenter);
    fields("pointSizes", pointSizes)("pointCenterSizes", pointCenterSizes)("activationYOffset", activationYOffset);
    fields.Required("activationProgressObject", activationProgressObject);
    fields.Required("activationProgressScale", activationProgressScale);
    fields("activationDelay", activationDelay)("pointerFollowSpeed", pointerFollowSpeed);
    fields("pointerFollowSpeedWhileActivationMultiplier", pointerFollowSpeedWhileActivationMultiplier);
    fields.Required("paintDecal2D", paintDecal2D).Required("pointerMouse", pointerMouse);
    fields("cam", cam).Required("activationDelayText", activationDelayText);
    if (!(activationDelay > 0)) fields.Fail("activationDelay must be above 0");
}

void TattooingBrush::OnEnable() {
    if (!cam) cam = GetComponentInParent<Camera>();
    if (pointerMouse && !pointerMouse->camera) pointerMouse->camera = cam;
    After(0, [this] { UpdateBrush(); });
    Subscribe();
    drawing = false;
    whileActivation = false;
    activationProgress = 0;
    activationProgressObject->SetActive(false);
    activationDelayText->object().SetActive(false);
    pointerMouse->SetEnabled(false);
}

void TattooingBrush::OnDisable() {
    Unsubscribe();
    // Put away mid-stroke, the machine falls silent and a countdown under way ends with it.
    if (whileActivation) StopArming();
    if (drawing) StopDrawing();
}

void TattooingBrush::Subscribe() {
    TattooingManager* manager = TattooingManager::Instance;
    if (manager == subscribedTo.get()) return;
    Unsubscribe();
    subscribedTo = manager;
    if (!manager) return;
    manager->BrushSizeChanged.Subscribe(this, &TattooingBrush::UpdateBrush);
    manager->BrushColorChanged.Subscribe(this, &TattooingBrush::UpdateBrush);
}

void TattooingBrush::Unsubscribe() {
    if (TattooingManager* manager = subscribedTo) {
        manager->BrushSizeChanged.Unsubscribe(this);
        manager->BrushColorChanged.Unsubscribe(this);
    }
    subscribedTo = nullptr;
}

void TattooingBrush::UpdateBrush() {
    const TattooingManager* manager = TattooingManager::Instance;
    if (!manager) return;
    const int level = manager->GetBrushLevel();
    paintDecal2D->radius = manager->GetBrushSize();
    paintDecal2D->color = manager->GetBrushColor();
    point->transform().SetLocalScale(Vec3{AtLevel(pointSizes, level, 1)});
    pointCenter->SetColor(paintDecal2D->color);
    pointCenter->transform().SetLocalScale(Vec3{AtLevel(pointCenterSizes, level, 1)});
    activationProgressObject->transform().SetLocalPosition(Vec3{0, AtLevel(activationYOffset, level, 0), 0});
}

void TattooingBrush::Update() {
    // A brush that came to life before the manager finds it here.
    if (subscribedTo.get() != TattooingManager::Instance.get()) {
        Subscribe();
        UpdateBrush();
    }
    const PointerState* finger = PrimaryPointer();
    if (!finger) return;
    const bool overInterface = Utils::IsInputOverUI(finger->position);
    if (!whileActivation && !drawing) {
        if (finger->pressed && !overInterface) BeginArming(finger->position);
    } else if (drawing && finger->pressed && !overInterface) {
        // Still drawing after a release over the interface: this press paints at once, from under the finger rather
        // than in a line from where the last stroke ended.
        pointerPosition = Vec3{finger->position + offset, 0};
    }
    // The machine sounds while it paints: not while a finger left drawing is off the skin or on the interface.
    if (drawing) SetMachine(finger->down && !overInterface);
    // A tap, pressed and released in one frame, arms and lets go at once.
    if (overInterface || (!whileActivation && !drawing)) return;
    if (finger->down || finger->pressed) FollowPointer(finger->position);
    if (finger->released) {
        if (whileActivation) {
            StopArming();
        } else if (drawing) {
            StopDrawing();
        }
    }
}

void TattooingBrush::BeginArming(Vec2 finger) {
    whileActivation = true;
    activationProgress = 0;
    activationProgressObject->SetActive(true);
    activationDelayText->object().SetActive(true);
    ShowProgress(0);
    // In real time, like every held press of the game: the game's speed does not shorten it.
    activationTween =
        StartTween(*this, activationDelay, [this] { return [this](float progress) { ShowProgress(progress); }; })
            .SetEase(Ease::Linear)
            .SetUnscaled()
            .OnComplete(this, &TattooingBrush::BeginDrawing);
    pointerPosition = Vec3{finger + offset, 0};
}

void TattooingBrush::ShowProgress(float progress) {
    activationProgress = progress;
    activationProgressScale->transform().SetLocalScale(Vec3{progress, 0.1f, 1});
    const int count = static_cast<int>(std::ceil(countdownFrom - countdownFrom * progress));
    activationDelayText->SetText(fmt::format("{0}", count));
}

void TattooingBrush::BeginDrawing() {
    activationProgressObject->SetActive(false);
    drawing = true;
    whileActivation = false;
    pointerMouse->SetEnabled(true);
    const PointerState* finger = PrimaryPointer();
    SetMachine(finger && finger->down && !Utils::IsInputOverUI(finger->position));
}

void TattooingBrush::StopArming() {
    whileActivation = false;
    activationProgress = 0;
    activationProgressObject->SetActive(false);
    activationDelayText->object().SetActive(false);
    activationTween.Kill();
}

void TattooingBrush::StopDrawing() {
    drawing = false;
    pointerMouse->SetEnabled(false);
    SetMachine(false);
}

void TattooingBrush::SetMachine(bool on) {
    if (on == machineOn) return;
    machineOn = on;
    SoundEngine* sound = SoundEngine::Instance;
    if (!sound) return;
    if (on) {
        sound->StartTattooingSound();
    } else {
        sound->StopTattooingSound();
    }
}

void TattooingBrush::FollowPointer(Vec2 finger) {
    const Vec3 target{finger + offset, 0};
    const float speed = pointerFollowSpeed * (whileActivation ? pointerFollowSpeedWhileActivationMultiplier : 1.0f);
    // Real time, as the arming: the point trails the finger the same way at any game speed.
    const float t = std::clamp(speed * Time::realDelta, 0.0f, 1.0f);
    pointerPosition += (target - pointerPosition) * t;
    if (cam) {
        // The point lies as far in front of the camera as the brush itself, just above the canvas.
        const float depth = cam->WorldToScreenPoint(transform().Position()).z;
        Vec3 world = cam->ScreenToWorldPoint(Vec3{pointerPosition.x, pointerPosition.y, depth});
        if (fixedPointerX) world.x = fixedPointerXValue;
        if (fixedPointerY) world.y = fixedPointerYValue;
        if (fixedPointerZ) world.z = fixedPointerZValue;
        pointerPositionWorld = world;
        pointer->SetPosition(world);
    }
    pointerMouse->ScreenPosition(Vec2{pointerPosition});
    pointerMouse->offset = offset;
}

}  // namespace ink
