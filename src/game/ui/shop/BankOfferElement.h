#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/tasks/Routine.h"
#include "game/reporting/RewardedType.h"

namespace ink {

class Label;

/// One offer tile of the bank tab. A video offer is paid by watching a rewarded video and shows "free" as its price,
/// in the player's language, also after a change of language.
class BankOfferElement : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void Init();
    /// `setPrice` also writes the price label.
    virtual void UpdateLabels(bool setPrice);
    /// How much the offer pays.
    virtual int GetAdditionalAmount() const { return 1; }
    /// The tile's button: a video offer asks for its rewarded video.
    virtual void PerformOffer();

    bool IsVideo() const { return isVideo; }
    RewardedType GetVideoType() const { return VideoType; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Label> Price;
    bool isVideo = false;
    RewardedType VideoType = RewardedType::SPEED_UP_DEILIVERY;
    std::string freeString = "UI_FREE";

private:
    void OnLocaleChanged();
    /// Shows the free price once the texts are loaded.
    Routine ShowFreePrice();

    RoutineHandle pricing;
};

/// A bank offer that pays an amount of dollars or of premium currency.
class BankCurrencyOfferElement final : public BankOfferElement {
public:
    void Describe(Fields& fields) override;

    void Init() override;
    int GetAdditionalAmount() const override { return CurrencyAmount; }

    bool PaysPremium() const { return HasPremiumCurrency; }

private:
    int CurrencyAmount = 10;
    bool HasPremiumCurrency = false;
    Ref<Label> Amount;
    Ref<Label> videoLabel;
};

}  // namespace ink
