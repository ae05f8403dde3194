/*
 * Fills the quest panel and switches between its running and completed groups by their alpha.
 * QuestsManager calls ShowMessage at each refresh and OnCompletedQuest once the quest has ended,
 * after a last refresh. The delayed hiding compares message counts, so it leaves a newer message
 * on the screen.
 */
#include "game/quests/QuestMessageScreen.h"

#include "engine/content/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Group.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/tattoo/TattooingManager.h"

namespace ink {

INK_REGISTER(QuestMessageScreen);

void QuestMessageScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields("Title", Title).Required("ContentText", ContentText).Required("RewardText", RewardText);
    fields.Required("Content", Content).Required("activeQuestGroup", activeQuestGroup);
    fields.Required("completedQuestGroup", completedQuestGroup)("rewardTextInCompletedGroup",
                                                                rewardTextInCompletedGroup);
}

std::string QuestMessageScreen::RewardLine(PriceType priceType, int priceValue) {
    const std::string reward = LocalizationManager::GetLocalizedString("UI_REWARD");
    switch (priceType) {
        case PriceType::Premium:
            return reward + ": " + std::to_string(priceValue) + " <sprite=1>";
        case PriceType::Money:
            return reward + ": <color=#129A04>$" + std::to_string(priceValue) + "</color>";
    }
    return {};
}

void QuestMessageScreen::ShowMessage(const std::string& content, PriceType priceType, int priceValue) {
    // The painting of a tattoo is not interrupted: the game manager brings the panel back once it is done.
    if (!TattooingManager::PlayerPaints()) {
        // Each count of the quest refreshes the panel, so the sound is kept for the moment it
        // appears. Visibility must be asked before Show changes it.
        if (!IsVisible() && SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(UIClipType::NOTIFICATION);
        Show();
    }
    // Counted even when Show is skipped, so that a hiding still pending from an earlier completion
    // spares this message too.
    ++shownMessages;
    // Undoes the switch that OnCompletedQuest made for the quest before.
    activeQuestGroup->alpha = 1;
    completedQuestGroup->alpha = 0;
    ContentText->SetText(content);
    // A kind of reward that has no line keeps the line that was there.
    const std::string reward = RewardLine(priceType, priceValue);
    if (reward.empty()) return;
    RewardText->SetText(reward);
    if (rewardTextInCompletedGroup) rewardTextInCompletedGroup->SetText(reward);
}

void QuestMessageScreen::OnCompletedQuest() {
    TweenPunchScale(*Content, Vec3{0.1f}, punchSeconds, 5, 1);
    activeQuestGroup->alpha = 0;
    completedQuestGroup->alpha = 1;
    // If the count is 7 now and a new quest's message makes it 8 within the two seconds, the
    // numbers differ and the panel stays.
    GameManager::Instance->DelayedAction(hideDelay, [self = Ref(this), shown = shownMessages] {
        if (self && self->shownMessages == shown) self->Hide();
    });
}

}  // namespace ink
