#pragma once

#include <string>
#include <vector>

#include "game/core/Singleton.h"

namespace ink {

class QuestBase;
struct QuestRecord;

/// Owns the one active quest and the quest record of the save ("QUESTS": the active quest's id, its progress and
/// the id of the quest completed last).
///
/// At start-up it resumes the quest that the save names as active, if any. The active quest adds to the saved
/// progress; once that reaches the quest's requirement, the record is reset and the reward paid, and no quest is
/// active until one is started. The game's own flow starts none: the handlers of the day's start and middle only
/// write a log line, and the random start below is there for a game that wants one.
class QuestsManager final : public Singleton<QuestsManager> {
public:
    void Describe(Fields& fields) override;

    /// Resumes the saved active quest; the game manager calls it once the workers are set up.
    void Init();
    /// Called by the active quest with what it counted.
    void IncreaseActiveQuestProgress(float value);
    float GetActiveQuestProgress();
    std::string GetLastQuestId();
    /// Runs at the start and in the middle of each day, and only says so.
    void TryActiveNewRandomQuest();

    // Nothing in the game calls these.

    /// Starts a quest drawn by GetRandomQuest, if there is one.
    void ActiveNewRandomQuest();
    /// One of the available quests, other than the one completed last while there are others; null for none.
    QuestBase* GetRandomQuest();
    /// Makes the quest active with no progress. Refused while another quest is active: one runs at a time.
    void StartNewQuest(QuestBase& quest);
    /// Completes the active quest as if its goal had been reached.
    void CompleteActiveQuestForTesting();

    /// Null while no quest runs.
    QuestBase* ActiveQuest() const;
    const std::vector<Ref<QuestBase>>& AllQuests() const { return allQuests; }

private:
    QuestRecord& Record();
    /// Makes the quest the active one and shows it, leaving the saved progress as it is.
    void ActivateQuest(QuestBase& quest);
    /// The panel shows the active quest's text and reward.
    void UpdateLabels();
    /// Refreshes the panel and, once the active quest is completed, ends it and pays.
    void CheckActiveQuest();
    void CompleteActiveQuest();

    std::vector<Ref<QuestBase>> allQuests;
    Ref<QuestBase> activeQuest;
};

}  // namespace ink
