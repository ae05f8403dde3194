#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Routine.h"

namespace ink {

class Animator;

/// The animated body of a customer or of anyone the player talks to. Its animator lists the clips walk, idle, buy and
/// give money first, in that order; "Sitting Idle", "defeated", "victory" and "sad" follow and are played by name.
///
/// The first Init decides for good whether the shopping bag shows: a customer sent shopping at once shows it, one that
/// first went elsewhere keeps it hidden.
class ClientModel final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Runs once per body; later calls do nothing.
    void Init(bool showShoppingBag);
    void PlayWalk();
    void PlayIdle();
    void PlayBuy();
    /// Holds out money or a card, turns the head a little, and holds still after a second.
    void PlayGiveMoney();
    /// Plays the animator's default clip again.
    void Resume();
    void PlaySit();
    void PlayLose();
    void PlayVictory();
    void PlaySad();
    /// Cross-fades to the clip at the index; false for an index outside the list.
    bool PlayAnimation(int index, float fadeLength);
    /// Plays idle after the delay.
    void ScheduledPlayIdle(float seconds);

    bool IsInitialized() const { return init; }
    Animator* Anims() const { return anims.get(); }
    const std::vector<std::string>& AnimationNames() const { return animationNames; }
    SceneObject* GetShoppingBag() const { return ShoppingBag.get(); }

    static constexpr int walkIndex = 0;
    static constexpr int idleIndex = 1;
    static constexpr int buyIndex = 2;
    static constexpr int giveMoneyIndex = 3;
    static constexpr float fadeTime = 0.1f;
    /// How long the give-money clip plays before the body holds still.
    static constexpr float giveMoneyHold = 1;

    Ref<Transform> head;
    Vec3 giveHeadModifier{-20, 0, 10};  // euler degrees
    Ref<SceneObject> ShoppingBag;

protected:
    void OnStart() override;

private:
    void PlayNamed(const char* clip);
    Routine ScheduledPauseAnim();

    Ref<Animator> anims;
    std::vector<std::string> animationNames;
    bool init = false;
};

}  // namespace ink
