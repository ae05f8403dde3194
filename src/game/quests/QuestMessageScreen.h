#pragma once

#include <string>

#include "game/services/StoreServiceType.h"
#include "game/ui/BaseUIScreen.h"

namespace ink {

class Group;
class Label;
class Transform;

/// The quest panel: the active quest's text with its counter and the reward it pays. When the quest is done the
/// panel jumps, says so with the reward, and goes a little later. It lets every tap through to the game below.
class QuestMessageScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    /// Shows the panel with the quest's text and its reward of `priceValue` dollars or premium currency.
    void ShowMessage(const std::string& content, PriceType priceType, int priceValue);
    /// The quest is done: the panel says so and hides after `hideDelay`.
    void OnCompletedQuest();

    static constexpr float hideDelay = 2;  // seconds of game time

private:
    /// "Reward: 5 <sprite=1>" or "Reward: <color=#129A04>$50</color>"; empty for another kind of reward.
    static std::string RewardLine(PriceType priceType, int priceValue);

    static constexpr float punchSeconds = 0.5f;
    Ref<Label> Title;
    Ref<Label> ContentText;
    Ref<Label> RewardText;
    Ref<Transform> Content;
    Ref<Group> activeQuestGroup;
    Ref<Group> completedQuestGroup;
    Ref<Label> rewardTextInCompletedGroup;
    /// Counts the messages shown, so that the late hiding after a completion spares a quest shown since.
    int shownMessages = 0;
};

}  // namespace ink
