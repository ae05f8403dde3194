#pragma once

#include "game/ui/BaseUIScreen.h"

namespace ink {

class Label;
class Template;

/// The cash drawer: a bill and coin button for each value, a reset and a confirm button. Each piece lands on the
/// counter's change pile; confirming hands the pile to the customer.
class GiveChangeScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    void ResetChange();
    void CofirmChange();
};

/// One bill or coin of the cash drawer.
class ChangeButton final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Lays one piece of this value on the pile of the counter the player works, while less than the most lies there.
    void GiveChange();
    /// In dollars.
    float GetChangeValue() const { return Dollars ? static_cast<float>(ChangeVal) : ChangeVal / 100.0f; }

private:
    void OnStart() override;

    int ChangeVal = 1;  // dollars for a bill, cents for a coin
    bool Dollars = true;
    Ref<ink::Label> Label;
    const Template* MoneyPrefab = nullptr;
};

}  // namespace ink
