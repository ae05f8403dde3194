#pragma once

#include <string>

#include "game/services/StoreServiceType.h"
#include "game/tutorial/PlayerObjective.h"

namespace ink {

/// A goal with a counter and a reward, of which one at a time is active: check out customers, earn money, raise the
/// store level, order goods or sell them.
///
/// While active, a quest listens to its game event and hands what it counts to QuestsManager, which keeps the
/// progress in the save. Once the progress reaches `requiredProgress` the manager pays the reward and the quest ends.
/// A kind subscribes in SetActive, after the base's steps, and unsubscribes in HandleDone, after the base's calls.
class QuestBase : public PlayerObjective {
public:
    void Describe(Fields& fields) override;

    /// The text with the saved progress against the requirement: "Sell goods: 19/20".
    std::string GetDesctiption() override;
    /// Whether the quest may be drawn as the next one; every quest may.
    virtual bool IsAvailable() { return true; }

    /// The saved progress has reached the requirement.
    bool CanComplete();
    /// Pays the reward, which is saved at once.
    void ClaimReward();

    /// What the save calls the quest.
    std::string Id;
    PriceType RewardType = PriceType::Money;
    /// Whole dollars or premium currency.
    int RewardValue = 0;
    /// Of the kind's own unit: checkouts, dollars, levels, order lines or goods.
    float requiredProgress = 20;

protected:
    /// Adds to the progress of the active quest.
    static void AddProgress(float value);
};

}  // namespace ink
