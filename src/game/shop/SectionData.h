#pragma once

#include <string>

#include "engine/content/Content.h"
#include "game/shop/IBuyable.h"

namespace ink {

/// A section of the store that can be bought; they are bought in order of their ids, from 0.
class SectionData final : public Asset, public IBuyable {
public:
    void Describe(Fields& fields) override;

    float GetPrice() const override { return price; }
    float Price() const { return price; }
    /// "Section 1" for id 0, in the player's language.
    std::string GetName() const override;

    int SectionId() const { return sectionId; }
    int RequiredStoreLevel() const { return requiredStoreLevel; }
    /// Already bought.
    bool IsUnlocked() const;
    bool HasEnoughLevel() const;
    /// The sections before it are bought.
    bool HasEnoughSection() const;
    bool IsAvailable() const { return HasEnoughLevel() && HasEnoughSection(); }

private:
    int sectionId = 0;
    float price = 750;
    int requiredStoreLevel = 5;
};

}  // namespace ink
