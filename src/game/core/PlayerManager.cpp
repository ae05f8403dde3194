/*
 * Ties the player object to the rest of the game and runs the timed income bonus. The bonus is
 * kept in DataSaver as an end time and a percentage, and whether it is running is worked out from
 * the clock when asked. Update does nothing until GameManager reports that it is initialised; from
 * then on it watches for the bonus running out, counts down to an offer and puts a fallen player
 * back at the spawn point.
 */
#include "game/core/PlayerManager.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/Time.h"
#include "engine/storage/DateTime.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerObject.h"
#include "game/save/DataSaver.h"
#include "game/ui/IncomeBonusScreen.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(PlayerManager);

namespace {
/// The tutorial's steps up to this one teach the basics, and no offer interrupts them.
constexpr int lastTeachingStep = 15;
/// What the remaining time becomes once the offer was shown: no other comes in this run.
constexpr float noFurtherOffer = 2147483648.0f;
/// A new offer waits a day after the last bonus ended, and five minutes into a run.
constexpr double secondsBetweenBonuses = 24 * 3600;
constexpr double secondsBeforeRepeatOffer = 300;
/// Below this local height the player has fallen through the floor.
constexpr float fallLimit = -1;
}  // namespace

void PlayerManager::Describe(Fields& fields) {
    fields("_playerObject", _playerObject)("_playerSpawnPos", _playerSpawnPos);
    fields("_premiumIncomeBoostCost", _premiumIncomeBoostCost)("_incomeBonusTimeout", _incomeBonusTimeout);
}

void PlayerManager::OnStart() {
    _currentIncomeBonusTimeout = _incomeBonusTimeout;
    GameManager::Initialized.Subscribe(this, &PlayerManager::OnGameInitialized);
}

// lastBonusActive stays false here. A bonus that is already running is picked up by the first
// Update, and without one that Update sees no change, so the event raised here is not repeated.
void PlayerManager::OnGameInitialized() {
    if (IsBonusActive()) {
        IncomeBonusEnabled.Raise();
    } else {
        IncomeBonusDisabled.Raise();
    }
    init = true;
}

void PlayerManager::Update() {
    if (!init) return;
    CheckIfIncomeBonusDisabled();
    OfferIncomeBonus();
    CatchFall();
}

// Raises the event only on the frame where a running bonus is first found to be over. A start is
// not reported from here, since EnableIncomeBonus raises that event itself.
void PlayerManager::CheckIfIncomeBonusDisabled() {
    const bool active = IsBonusActive();
    if (!active && lastBonusActive) {
        Log::Info("CheckIfIncomeBonusDisabled became disable");
        IncomeBonusDisabled.Raise();
    }
    lastBonusActive = active;
}

// The countdown moves only while the save is loaded and the tutorial is at step 16 or later. Once
// it has run out it stays at or below zero, so the conditions for an offer are tried again each
// frame until they hold.
void PlayerManager::OfferIncomeBonus() {
    const DataSaver* saver = DataSaver::Instance;
    if (!saver || !saver->IsDataLoaded() || saver->GetTutorialStep() <= lastTeachingStep) return;
    if (_currentIncomeBonusTimeout > 0) {
        _currentIncomeBonusTimeout -= Time::Delta();
        return;
    }
    if (!CheckIfCanShowIncomeBoost()) return;
    const MainUIManager* screens = GameManager::Instance ? GameManager::Instance->mainUIManager.get() : nullptr;
    if (screens && screens->IncomeBonusScreen) {
        screens->IncomeBonusScreen->Show();
    } else {
        Log::Error("The scene has no income bonus screen to offer the bonus on");
    }
    // Set even if the screen was missing, so the error is not logged again every frame. A float
    // this large does not change when a frame's fraction of a second is taken off it, so the
    // countdown stands still until SpeedUpTimeout sets it to 1.
    _currentIncomeBonusTimeout = noFurtherOffer;
}

// A local height of exactly -1 still counts as standing; -1.01 sends the player back, facing as
// the spawn point does.
void PlayerManager::CatchFall() {
    if (!_playerObject || !_playerSpawnPos) return;
    Transform& player = _playerObject->transform();
    if (player.LocalPosition().y >= fallLimit) return;
    player.SetPosition(_playerSpawnPos->Position());
    player.SetRotation(_playerSpawnPos->Rotation());
}

void PlayerManager::SetLockControls(bool lockControls) {
    MainUIManager* screens = GameManager::Instance ? GameManager::Instance->mainUIManager.get() : nullptr;
    if (lockControls) {
        if (_playerObject) _playerObject->LockControls();
        if (screens) screens->HideControls();
    } else {
        if (_playerObject) _playerObject->UnlockControls();
        if (screens) screens->ShowControls();
    }
}

// Passing false does not leave the controls as they were: it unlocks them, even if something else
// had locked them before.
void PlayerManager::MovePlayerToFixedPosition(Transform& dest, bool lockControls) {
    if (_playerObject) _playerObject->MoveTo(dest);
    SetLockControls(lockControls);
}

// The stored record need not be cleared when the time is up, because a percentage whose end has
// passed reads as 0.
float PlayerManager::GetIncomeBonusPercentage() const {
    const IncomeBonusRecord bonus = GetIncomeBonusData();
    return DateTime::Now() < bonus.BonusEndDate ? bonus.BonusPercentage : 0;
}

IncomeBonusRecord PlayerManager::GetIncomeBonusData() const {
    return DataSaver::Instance ? DataSaver::Instance->GetIncomeBonusData() : IncomeBonusRecord{};
}

// Needs a DataSaver to exist. The end is counted from now and replaces the stored one, so time
// left on an earlier bonus is not added; a negative length counts as 0. The record is written
// before the event is raised, so that listeners asking for the percentage get the new one.
void PlayerManager::EnableIncomeBonus(int bonusLengthInSeconds, float bonusValue) {
    const DateTime end = DateTime::Now() + std::chrono::duration_cast<DateTime::Ticks>(
                                               std::chrono::seconds(std::max(bonusLengthInSeconds, 0)));
    DataSaver::Instance->SetIncomeBonus(end, bonusValue);
    IncomeBonusEnabled.Raise();
}

// An end date that was never set means there has been no bonus yet, and the offer may come without
// either wait. Otherwise both must be over: a bonus that ended 25 hours ago is still held back 200
// seconds into the run, and allowed at 301.
bool PlayerManager::CheckIfCanShowIncomeBoost() const {
    const IncomeBonusRecord bonus = GetIncomeBonusData();
    if (bonus.BonusEndDate == DateTime{}) return true;
    return DateTime::Now().SecondsSince(bonus.BonusEndDate) >= secondsBetweenBonuses &&
           Time::Now() > secondsBeforeRepeatOffer;
}

// Only compares and takes nothing off the balance; a balance equal to the price is enough.
bool PlayerManager::CheckIfPlayerCanBuy(int price, bool isPremiumCurrency) const {
    const DataSaver& saver = *DataSaver::Instance;
    return isPremiumCurrency ? saver.GetPremium() >= price : saver.GetDollars() >= float(price);
}

}  // namespace ink
