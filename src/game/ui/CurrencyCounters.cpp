/*
 * Writes amounts of money into labels and runs two short-lived displays beside them.
 * ShowDollarsChange raises a popup that a delayed tween fades out. The bonus line is switched on
 * and off by PlayerManager's events, and Update rewrites its countdown from the saved end date as
 * long as it is active.
 */
#include "game/ui/CurrencyCounters.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/DateTime.h"
#include "engine/text/Numbers.h"
#include "engine/ui/InterfaceTweens.h"
#include "engine/ui/Label.h"
#include "game/core/PlayerManager.h"
#include "game/save/DataSaver.h"

namespace ink {

INK_REGISTER(CurrencyCounters);

void CurrencyCounters::Describe(Fields& fields) {
    fields.Required("Dollars", Dollars)("PremiumCurrency", PremiumCurrency)("AddDollarsValue", AddDollarsValue)(
        "ExtraDollarsIncome", ExtraDollarsIncome);
}

void CurrencyCounters::OnStart() {
    PlayerManager::IncomeBonusEnabled.Subscribe(this, [this] { SetBonusLineActive(true); });
    PlayerManager::IncomeBonusDisabled.Subscribe(this, [this] { SetBonusLineActive(false); });
    if (AddDollarsValue) AddDollarsValue->SetAlpha(0);
}

void CurrencyCounters::SetBonusLineActive(bool active) {
    if (ExtraDollarsIncome) ExtraDollarsIncome->object().SetActive(active);
}

void CurrencyCounters::UpdateDollars(float value) {
    Dollars->SetText(FormatNumber(value, "0.00", Culture::Invariant));
}

void CurrencyCounters::UpdatePremium(int value) {
    if (PremiumCurrency) PremiumCurrency->SetText(std::to_string(value));
}

void CurrencyCounters::ShowDollarsChange(float value) {
    if (value == 0 || !AddDollarsValue) return;
    AddDollarsValue->SetAlpha(1);
    const std::string amount = FormatNumber(value, "0.##", Culture::Invariant);
    // A negative amount brings its own minus sign, so a plus is added to gains alone: 2.5 reads
    // "+2.5" and -2.5 reads "-2.5".
    AddDollarsValue->SetText(value > 0 ? "+" + amount : amount);
    // Without this, the fade of an earlier change would go on and dim the new amount. Each change
    // thus gets its full second in sight.
    hideTweener.Kill();
    hideTweener = TweenFade(*AddDollarsValue, 0.0f, popupFade).SetDelay(popupDelay);
}

std::string CurrencyCounters::BonusLine(float percentage, double secondsLeft) {
    // Negative or non-finite time counts as 0 and fractions are cut off: 845.9 becomes 845, which
    // gives 14 minutes and 5 seconds, "14:05".
    const auto seconds = static_cast<long long>(std::max(0.0, std::isfinite(secondsLeft) ? secondsLeft : 0.0));
    const long long minutes = (seconds / 60) % 60;
    const long long rest = seconds % 60;
    auto twoDigits = [](long long number) { return (number < 10 ? "0" : "") + std::to_string(number); };
    const auto whole = std::isfinite(percentage) ? static_cast<long long>(std::trunc(percentage)) : 0;
    return "+" + std::to_string(whole) + "% | " + twoDigits(minutes) + ":" + twoDigits(rest);
}

void CurrencyCounters::Update() {
    if (!ExtraDollarsIncome || !ExtraDollarsIncome->object().IsActive() || !DataSaver::Instance) return;
    const IncomeBonusRecord bonus = DataSaver::Instance->GetIncomeBonusData();
    // A default date means that no end is stored, so the line is emptied, though its object stays
    // active.
    if (bonus.BonusEndDate == DateTime{}) {
        ExtraDollarsIncome->SetText("");
        return;
    }
    ExtraDollarsIncome->SetText(BonusLine(bonus.BonusPercentage, bonus.BonusEndDate.SecondsSince(DateTime::Now())));
}

}  // namespace ink
