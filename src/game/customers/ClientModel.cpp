/*
 * Plays a character's clips by cross-fading its Animator, the common ones by position in the clip
 * list and the others by name. Init finds the animator and copies that list once; before it has
 * run, PlayAnimation refuses any index. The walk, idle, buy and named plays call Init themselves,
 * while PlayGiveMoney counts on it having run.
 */
#include "game/customers/ClientModel.h"

#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace ink {

INK_REGISTER(ClientModel);

void ClientModel::Describe(Fields& fields) {
    fields("head", head)("giveHeadModifier", giveHeadModifier)("ShoppingBag", ShoppingBag);
}

// If Init(true) came first, this call returns at once and the bag stays visible.
void ClientModel::OnStart() {
    Init(false);
}

void ClientModel::Init(bool showShoppingBag) {
    if (init) return;
    init = true;
    anims = GetComponent<Animator>();
    if (!anims) anims = GetComponentInChildren<Animator>(Inactive::Include);
    animationNames = anims ? anims->ClipNames() : std::vector<std::string>{};
    if (ShoppingBag) ShoppingBag->SetActive(showShoppingBag);
}

bool ClientModel::PlayAnimation(int index, float fadeLength) {
    // Without an animator the list is empty, so index 0 is refused as well.
    if (index < 0 || index >= static_cast<int>(animationNames.size()) || !anims) return false;
    anims->CrossFade(animationNames[static_cast<size_t>(index)], fadeLength);
    return true;
}

void ClientModel::PlayWalk() {
    Init(false);
    PlayAnimation(walkIndex, fadeTime);
}

void ClientModel::PlayIdle() {
    Init(false);
    PlayAnimation(idleIndex, fadeTime);
}

void ClientModel::PlayBuy() {
    Init(false);
    PlayAnimation(buyIndex, fadeTime);
}

void ClientModel::PlayGiveMoney() {
    PlayAnimation(giveMoneyIndex, fadeTime);
    if (head) TweenLocalRotate(*head, giveHeadModifier, 0.5f).SetDelay(0.3f);
    // A pause still counting down from an earlier call would otherwise stop the new clip before
    // its second is over.
    StopAllRoutines();
    StartRoutine(ScheduledPauseAnim());
}

Routine ClientModel::ScheduledPauseAnim() {
    co_await Seconds(giveMoneyHold);
    if (anims) anims->Stop();
}

void ClientModel::Resume() {
    if (anims) anims->PlayDefault();
}

void ClientModel::PlayNamed(const char* clip) {
    Init(false);
    if (anims && anims->HasClip(clip)) anims->CrossFade(clip, fadeTime);
}

void ClientModel::PlaySit() {
    PlayNamed("Sitting Idle");
}

void ClientModel::PlayLose() {
    PlayNamed("defeated");
}

void ClientModel::PlayVictory() {
    PlayNamed("victory");
}

void ClientModel::PlaySad() {
    PlayNamed("sad");
}

void ClientModel::ScheduledPlayIdle(float seconds) {
    After(seconds, [this] { PlayIdle(); });
}

}  // namespace ink
