#pragma once

#include "game/core/Singleton.h"
#include "game/save/SaveRecords.h"

namespace ink {

class PlayerObject;

/// The way to the player: it locks the controls, catches a fall through the floor, and keeps and offers the timed
/// income bonus.
class PlayerManager final : public Singleton<PlayerManager> {
public:
    void Describe(Fields& fields) override;

    /// A bonus started, or ran out. One of the two is also raised at start-up.
    static inline Event<> IncomeBonusEnabled;
    static inline Event<> IncomeBonusDisabled;

    Ref<ink::PlayerObject> PlayerObject() const { return _playerObject; }
    Transform* GetPlayerSpawnPos() const { return _playerSpawnPos; }
    /// Locking stops walking and looking and hides the on-screen controls.
    void SetLockControls(bool lockControls);
    void MovePlayerToFixedPosition(Transform& dest, bool lockControls);
    void MovePlayerToShootingRangePosition() { SetLockControls(true); }
    void LeavePlayerToShootingRangePosition() { SetLockControls(false); }
    bool CheckIfPlayerCanBuy(int price, bool isPremiumCurrency) const;

    /// 0 when no bonus is running.
    float GetIncomeBonusPercentage() const;
    float GetIncomeBonusMultiplier() const { return GetIncomeBonusPercentage() / 100; }
    bool IsBonusActive() const { return GetIncomeBonusPercentage() > 0; }
    IncomeBonusRecord GetIncomeBonusData() const;
    /// The length is real time, which also passes while the game is closed; the value is a percentage.
    void EnableIncomeBonus(int bonusLengthInSeconds, float bonusValue);
    bool CheckIfCanShowIncomeBoost() const;
    void SpeedUpTimeout() { _currentIncomeBonusTimeout = 1; }
    int GetPremiumIncomeBoostCost() const { return _premiumIncomeBoostCost; }

private:
    void OnStart() override;
    void Update() override;
    void OnGameInitialized();
    void CheckIfIncomeBonusDisabled();
    void OfferIncomeBonus();
    void CatchFall();

    Ref<ink::PlayerObject> _playerObject;
    Ref<Transform> _playerSpawnPos;
    int _premiumIncomeBoostCost = 0;
    float _incomeBonusTimeout = 0;  // seconds of play before the offer
    float _currentIncomeBonusTimeout = 0;
    bool init = false;
    bool lastBonusActive = false;
};

}  // namespace ink
