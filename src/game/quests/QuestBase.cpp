/*
 * Gives the quest kinds their checks on loading, their counter text and their payment. The count
 * itself lives in the save record behind QuestsManager, so the text and CanComplete use the active
 * quest's progress, whichever quest they are called on.
 */
#include "game/quests/QuestBase.h"

#include "engine/content/Fields.h"
#include "engine/text/Numbers.h"
#include "game/core/GameManager.h"
#include "game/quests/QuestsManager.h"

namespace ink {

void QuestBase::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields.Required("Id", Id)("RewardType", RewardType).Required("RewardValue", RewardValue);
    fields("requiredProgress", requiredProgress);
    if (Id.empty()) fields.Fail("a quest's Id must not be empty");
    if (RewardValue < 0) fields.Fail("a quest's RewardValue must not be negative");
    // Written as a negation so that NaN fails too. A requirement of 0 would be met before anything
    // was counted.
    if (!(requiredProgress > 0)) fields.Fail("a quest's requiredProgress must be above 0");
}

std::string QuestBase::GetDesctiption() {
    const float progress = QuestsManager::Instance ? QuestsManager::Instance->GetActiveQuestProgress() : 0;
    return PlayerObjective::GetDesctiption() + ": " + FormatNumber(progress, "0", Culture::Invariant) + "/" +
           FormatNumber(requiredProgress, "0", Culture::Invariant);
}

bool QuestBase::CanComplete() {
    return QuestsManager::Instance && QuestsManager::Instance->GetActiveQuestProgress() >= requiredProgress;
}

void QuestBase::ClaimReward() {
    GameManager& game = *GameManager::Instance;
    switch (RewardType) {
        case PriceType::Premium:
            game.IncreasePremium(RewardValue);
            break;
        case PriceType::Money:
            game.IncreaseDollars(static_cast<float>(RewardValue), true, 0);
            break;
    }
}

void QuestBase::AddProgress(float value) {
    // The manager may complete the quest and pay its reward within this call. Without a manager
    // the count is dropped.
    if (QuestsManager* quests = QuestsManager::Instance) quests->IncreaseActiveQuestProgress(value);
}

}  // namespace ink
