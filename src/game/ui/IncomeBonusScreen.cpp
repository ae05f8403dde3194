/*
 * Offers an income bonus and starts the chosen one through PlayerManager. Show writes the current
 * premium price each time the offer opens. Either click closes the offer once its bonus has
 * started, while a premium click that cannot be paid leads to the bank.
 */
#include "game/ui/IncomeBonusScreen.h"

#include "engine/content/Fields.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SoundEngine.h"
#include "game/reporting/AnalyticsManager.h"

namespace ink {

INK_REGISTER(IncomeBonusScreen);

void IncomeBonusScreen::Describe(Fields& fields) {
    // The base call keeps the view field and the ShowScreen and HideScreen operations, which this
    // override would otherwise drop.
    BaseUIScreen::Describe(fields);
    fields.Required("_premiumBonusCostText", _premiumBonusCostText);
    fields.Operation("OnFreeBonusClicked", this, &IncomeBonusScreen::OnFreeBonusClicked);
    fields.Operation("OnPremiumBonusClicked", this, &IncomeBonusScreen::OnPremiumBonusClicked);
}

void IncomeBonusScreen::Show() {
    BaseUIScreen::Show();
    const int cost = PlayerManager::Instance ? PlayerManager::Instance->GetPremiumIncomeBoostCost() : 0;
    _premiumBonusCostText->SetText("<sprite index=1> " + std::to_string(cost));
    if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(UIClipType::NOTIFICATION);
}

void IncomeBonusScreen::OnFreeBonusClicked() {
    // A click that comes in after the offer has gone would otherwise start the bonus again.
    if (!IsVisible()) return;
    PlayerManager::Instance->EnableIncomeBonus(freeSeconds, freePercent);
    AnalyticsManager::ReportCustomEvent(AnalyticsManager::incomeBonusFree);
    Hide();
}

void IncomeBonusScreen::OnPremiumBonusClicked() {
    if (!IsVisible()) return;
    GameManager& game = *GameManager::Instance;
    // The price is asked for anew instead of being taken from the label, so the check and the
    // payment use one and the same amount.
    const int cost = PlayerManager::Instance->GetPremiumIncomeBoostCost();
    if (game.HasEnoughPremium(cost)) {
        game.DecreasePremium(cost);
        PlayerManager::Instance->EnableIncomeBonus(premiumSeconds, premiumPercent);
        AnalyticsManager::ReportCustomEvent(AnalyticsManager::incomeBonusPremium);
        Hide();
    } else {
        game.ShowBankTab();
        // After the bank's own sound, which would cut it off; the offer stays open.
        if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(UIClipType::WRONG);
    }
}

}  // namespace ink
