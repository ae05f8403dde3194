#pragma once

#include "game/ui/BaseUIScreen.h"

namespace ink {

enum class ControlsTutorialState { NONE, DRAG, MOVE, DONE };

/// The lesson on looking and walking that the very first run shows before the tutorial: first a picture that asks
/// to look around, then one that asks to walk. Any way of looking counts, whichever controls are on the screen: a
/// drag of the look area, the look stick (on the screen or a gamepad's). Once the player walks the lesson goes and
/// the tutorial begins. The pictures let every touch through to the controls below.
class ControlsTutorialScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    void Show() override;
    ControlsTutorialState State() const { return state; }

private:
    void Update() override;
    void OnLookDrag(Vec2 delta);
    /// The player looked around, by any control.
    void StartDrag();
    bool LooksAround() const;
    bool Walks() const;
    void Finish();

    ControlsTutorialState state = ControlsTutorialState::NONE;
    float startTime = 0;  // game seconds
    Ref<SceneObject> MoveScreen;
    Ref<SceneObject> DragScreen;
    float infoTime = 1;  // seconds that each picture stays after it was followed
};

}  // namespace ink
