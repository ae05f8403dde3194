#pragma once

#include "game/ui/BaseUIScreen.h"

namespace ink {

class Label;

/// The offer of a timed income bonus: a small one for free, a larger one for premium currency.
class IncomeBonusScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    void Show() override;
    void OnFreeBonusClicked();
    /// Without enough premium currency the offer stays.
    void OnPremiumBonusClicked();

    static constexpr int freeSeconds = 600;
    static constexpr float freePercent = 5;
    static constexpr int premiumSeconds = 900;
    static constexpr float premiumPercent = 10;

private:
    Ref<Label> _premiumBonusCostText;
};

}  // namespace ink
