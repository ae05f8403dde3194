#pragma once

#include <string>

#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

// Steps at the till.

/// A step that waits until the save counts a number of checkouts; its text shows how many there are so far, as in
/// "Serve customers 18/20".
class CheckoutObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    /// The text, a space, the saved checkouts, "/" and the target.
    std::string GetDesctiption() override;

    int CheckoutsNumber = 20;

private:
    void OnCheckoutDone();
};

/// A step that waits for any checkout.
class PerformSingleCheckoutObjective final : public ListeningObjective {
public:
    void SetActive() override;
};

}  // namespace ink
