#pragma once

#include "game/shop/LicenseData.h"

namespace ink {

/// A licence of tattoo designs, bought once with dollars on the shop computer. Customers wish only for designs of
/// owned licences.
class TattoosLicenseData final : public LicenseData {
public:
    void Describe(Fields& fields) override;

    /// Owned when its id is in the save's list of tattoo licences.
    bool IsUnlocked() const override;
    /// Adds the id to that list once and writes the save at once (also when it was there).
    void SetUnlocked() override;
    /// Makes the designs available through the tattoo catalogue and reports the purchase. The dollars are taken by
    /// the caller.
    void Unlock() override;
};

}  // namespace ink
