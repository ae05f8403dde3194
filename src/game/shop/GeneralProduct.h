#pragma once

#include <string>

#include "engine/content/Content.h"
#include "game/shop/IBuyable.h"

namespace ink {

class Fields;
class Template;
class Texture;

/// The common base of every definition that the shop buys or sells: products, furniture, licences. The save refers
/// to an item by its id, which is unique within its kind.
class GeneralProduct : public Asset, public IBuyable {
public:
    /// Content folders below which an item's template and icon are found.
    static constexpr const char* baseProductsPath = "templates/";
    static constexpr const char* baseSpritePath = "art/icons/";
    static constexpr const char* baseTexturesPath = "art/textures/";

    void Describe(Fields& fields) override;

    float GetPrice() const override { return unitPrice; }
    virtual bool IsUnlocked() const { return true; }
    std::string GetName() const override = 0;

    int ProductId() const { return productId; }
    const Template* CardboxPrefab() const { return cardboxPrefab; }
    int AmountInBox() const { return boxNumber; }
    float GetBoxPrice() const { return unitPrice * static_cast<float>(boxNumber); }
    float UnitPrice() const { return unitPrice; }
    const std::string& ProductPrefabName() const { return productPrefabName; }
    const std::string& SpritePathName() const { return spritePathName; }

    /// The item's template, loaded on first use; null (and a fresh try next time) when it is missing.
    const Template* ProductPrefab() const;
    /// The item's icon, loaded the same way.
    const Texture* ProductSprite() const;

protected:
    int productId = 0;
    const Template* cardboxPrefab = nullptr;
    std::string productPrefabName;
    std::string spritePathName;
    float unitPrice = 0.99f;
    int boxNumber = 12;

private:
    mutable const Template* loadedPrefab = nullptr;
    mutable const Texture* productSprite = nullptr;
};

}  // namespace ink
