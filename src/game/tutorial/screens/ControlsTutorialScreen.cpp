/*
 * Leads the player through two pictures with a small state machine: NONE waits for a look, DRAG
 * keeps the first picture up for a while, MOVE waits for walking, and DONE waits for the delayed
 * Finish. A look is noticed either by the drag event or by polling in Update, and both go through
 * StartDrag. The state only moves forward, and Show does not set it back.
 */
#include "game/tutorial/screens/ControlsTutorialScreen.h"

#include "engine/content/Fields.h"
#include "engine/input/InputActions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/GameManager.h"
#include "game/core/SoundEngine.h"
#include "game/player/ControllerRotationAreaUI.h"
#include "game/player/PlayerInputSystem.h"

namespace ink {

INK_REGISTER(ControlsTutorialScreen);

void ControlsTutorialScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("MoveScreen", MoveScreen).Required("DragScreen", DragScreen)("infoTime", infoTime);
}

void ControlsTutorialScreen::Show() {
    BaseUIScreen::Show();
    DragScreen->SetActive(true);
    MoveScreen->SetActive(false);
    ControllerRotationAreaUI::e_OnPlayerRotationControllerDrag.Subscribe(this, &ControlsTutorialScreen::OnLookDrag);
}

void ControlsTutorialScreen::OnLookDrag(Vec2 /*delta*/) {
    // Later drags are ignored, because each call of StartDrag would restart the timer and hold the
    // first picture up for as long as the player keeps dragging.
    if (state == ControlsTutorialState::NONE) StartDrag();
}

void ControlsTutorialScreen::StartDrag() {
    state = ControlsTutorialState::DRAG;
    startTime = static_cast<float>(Time::Now());
}

void ControlsTutorialScreen::Update() {
    switch (state) {
        case ControlsTutorialState::NONE:
            // The drag area shows only with one stick; with two, the look stick is how the player looks around.
            if (IsVisible() && LooksAround()) StartDrag();
            break;
        case ControlsTutorialState::DRAG:
            // With infoTime 1 and a first look at 10 s, the pictures change in the first update
            // after 11 s. Walking is not read before that, so steps taken during this time don't
            // count.
            if (Time::Now() - startTime > infoTime) {
                state = ControlsTutorialState::MOVE;
                ControllerRotationAreaUI::e_OnPlayerRotationControllerDrag.Unsubscribe(this);
                if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(UIClipType::NOTIFICATION);
                DragScreen->SetActive(false);
                MoveScreen->SetActive(true);
            }
            break;
        case ControlsTutorialState::MOVE:
            if (Walks()) {
                // Set before the delay starts, so that further frames of walking don't schedule
                // Finish again.
                state = ControlsTutorialState::DONE;
                After(infoTime, [this] { Finish(); });
            }
            break;
        case ControlsTutorialState::DONE:
            break;
    }
}

bool ControlsTutorialScreen::LooksAround() const {
    PlayerInputSystem* input = PlayerInputSystem::Instance;
    // Without an input system polling reports no look, but a drag event can still start the
    // lesson.
    if (!input) return false;
    const Vec2 look = input->Inputs().Player().Rotate().ReadVec2();
    return look.x != 0 || look.y != 0;
}

bool ControlsTutorialScreen::Walks() const {
    PlayerInputSystem* input = PlayerInputSystem::Instance;
    if (!input) return false;
    const Vec2 walk = input->GetPlayerMovementInput();
    return walk.x != 0 || walk.y != 0;
}

void ControlsTutorialScreen::Finish() {
    Hide();
    if (GameManager* game = GameManager::Instance) game->ShowTutorial();
}

}  // namespace ink
