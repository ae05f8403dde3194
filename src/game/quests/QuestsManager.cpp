/*
 * Runs one quest at a time against the quest record of the save. Counts arrive through
 * IncreaseActiveQuestProgress, which adds to the record, completes the quest when the requirement
 * is met and lets CheckActiveQuest refresh the panel. A completed quest is detached, the record
 * reset and the reward paid, in that order. Starting a quest and resuming one share ActivateQuest;
 * only starting resets the progress.
 */
#include "game/quests/QuestsManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/Random.h"
#include "engine/text/Localization.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/core/SoundEngine.h"
#include "game/quests/QuestBase.h"
#include "game/quests/QuestMessageScreen.h"
#include "game/save/DataSaver.h"
#include "game/save/SaveRecords.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(QuestsManager);

namespace {

// Null while there is no game manager, no main UI or no quest screen, so callers test it and the
// quests run on without a panel.
QuestMessageScreen* Panel() {
    const GameManager* game = GameManager::Instance;
    return game && game->mainUIManager ? game->mainUIManager->QuestScreen.get() : nullptr;
}

}  // namespace

void QuestsManager::Describe(Fields& fields) {
    fields("allQuests", allQuests);
}

QuestRecord& QuestsManager::Record() {
    // DataSaver must exist by the first call, and Init already makes one.
    return DataSaver::Instance->GetQuestsData();
}

QuestBase* QuestsManager::ActiveQuest() const {
    return activeQuest.get();
}

void QuestsManager::Init() {
    const QuestRecord& record = Record();
    if (!record.ActiveQuestId.empty()) {
        const auto found = std::find_if(allQuests.begin(), allQuests.end(), [&](const Ref<QuestBase>& quest) {
            return quest && quest->Id == record.ActiveQuestId;
        });
        if (found != allQuests.end()) {
            // The record is left alone here: a quest saved at 12 of 20 goes on from 12.
            ActivateQuest(**found);
        } else {
            // A save from another version of the game, or a damaged one: the record stays for a version that knows
            // the quest.
            Log::Error("The save's active quest \"{}\" is none of the game's quests: no quest runs",
                       record.ActiveQuestId);
        }
    }
    GameTimeManager::DayBegin.Subscribe(this, &QuestsManager::TryActiveNewRandomQuest);
    GameTimeManager::DayInHalf.Subscribe(this, &QuestsManager::TryActiveNewRandomQuest);
    // The panel speaks the new language at once, as the tutorial's beside it does.
    Service<Localization>().LocaleChanged.Subscribe(this, &QuestsManager::UpdateLabels);
}

void QuestsManager::ActivateQuest(QuestBase& quest) {
    // Set before UpdateLabels, which does nothing without an active quest.
    activeQuest = &quest;
    quest.SetActive();
    UpdateLabels();
    Log::Info("ACTIVE QUEST: {}", quest.Id);
}

void QuestsManager::IncreaseActiveQuestProgress(float value) {
    if (!activeQuest) return;
    // Added before the test below, because CanComplete reads this same record. The sum is not
    // capped at the requirement.
    Record().QuestProgress += value;
    if (activeQuest->CanComplete()) activeQuest->Complete();
    CheckActiveQuest();
}

void QuestsManager::CheckActiveQuest() {
    // Refreshed while the quest is still active, so that the panel gets its final count; after
    // CompleteActiveQuest this call would do nothing.
    UpdateLabels();
    if (!activeQuest || !activeQuest->IsCompleted()) return;
    CompleteActiveQuest();
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayGameEffect(GameplayEffect::TUTORIAL_DONE);
    if (QuestMessageScreen* panel = Panel()) panel->OnCompletedQuest();
}

void QuestsManager::CompleteActiveQuest() {
    // Held in a local, because the member is cleared before the reward is claimed from the quest.
    const Ref<QuestBase> quest = activeQuest;
    const std::string id = quest->Id;
    quest->HandleDone();
    // Cleared before the payment, so that events raised by paying find no active quest and add
    // nothing to the record.
    activeQuest = nullptr;
    // The record is reset before the reward is paid, so that the save which the payment writes holds both: after a
    // crash the game neither pays again nor resumes the finished quest.
    QuestRecord& record = Record();
    record.QuestProgress = 0;
    record.LastCompletedQuestId = id;
    record.ActiveQuestId.clear();
    quest->ClaimReward();
}

void QuestsManager::UpdateLabels() {
    if (!activeQuest) return;
    if (QuestMessageScreen* panel = Panel()) {
        panel->ShowMessage(activeQuest->GetDesctiption(), activeQuest->RewardType, activeQuest->RewardValue);
    }
}

float QuestsManager::GetActiveQuestProgress() {
    return Record().QuestProgress;
}

std::string QuestsManager::GetLastQuestId() {
    return Record().LastCompletedQuestId;
}

void QuestsManager::TryActiveNewRandomQuest() {
    Log::Info("TRY ACTIVE NEW RANDOM QUEST");
}

void QuestsManager::ActiveNewRandomQuest() {
    if (QuestBase* quest = GetRandomQuest()) StartNewQuest(*quest);
}

QuestBase* QuestsManager::GetRandomQuest() {
    std::vector<QuestBase*> candidates;
    for (const Ref<QuestBase>& quest : allQuests) {
        if (quest && quest->IsAvailable()) candidates.push_back(quest.get());
    }
    const std::string last = GetLastQuestId();
    // The last quest is left out only when there is a choice: of three candidates two remain,
    // while a single one may come again.
    if (candidates.size() > 1 && !last.empty()) {
        std::erase_if(candidates, [&](const QuestBase* quest) { return quest->Id == last; });
    }
    // Covers an empty quest list, and also candidates that all share the last quest's Id. There
    // would be no index to draw.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

void QuestsManager::StartNewQuest(QuestBase& quest) {
    // A second quest would count into the first one's record.
    if (activeQuest) {
        Log::Warning("Quest \"{}\" not started: \"{}\" is still running", quest.Id, activeQuest->Id);
        return;
    }
    ActivateQuest(quest);
    QuestRecord& record = Record();
    record.QuestProgress = 0;
    record.ActiveQuestId = quest.Id;
    // ActivateQuest drew the panel before the progress was reset, so it is drawn again to show the
    // count from 0.
    UpdateLabels();
}

void QuestsManager::CompleteActiveQuestForTesting() {
    if (!activeQuest) return;
    // CheckActiveQuest asks whether the quest is completed, not how far it counted, so the reset
    // and the reward follow as usual with the goal unmet.
    activeQuest->Complete();
    CheckActiveQuest();
}

}  // namespace ink
