#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace ink {

class Label;

/// The player's dollars and premium currency on a screen, a popup that shows each change of dollars, and the line of
/// a running income bonus with the time it has left. Amounts are written with a decimal point in every language.
class CurrencyCounters final : public Component {
public:
    void Describe(Fields& fields) override;

    void UpdateDollars(float value);
    void UpdatePremium(int value);
    /// 0 shows nothing.
    void ShowDollarsChange(float value);

    /// "+10% | 14:05": the bonus as a whole percentage and the minutes and seconds left.
    static std::string BonusLine(float percentage, double secondsLeft);

    static constexpr float popupDelay = 1;    // seconds before the popup fades
    static constexpr float popupFade = 0.3f;  // seconds

private:
    void OnStart() override;
    void Update() override;
    void SetBonusLineActive(bool active);

    Ref<Label> Dollars;
    Ref<Label> PremiumCurrency;
    Ref<Label> AddDollarsValue;
    Ref<Label> ExtraDollarsIncome;
    Tween hideTweener;
};

}  // namespace ink
