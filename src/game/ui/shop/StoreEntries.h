#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace ink {

class GeneralProduct;
class Graphic;
class Label;
class LicenseData;
class Picture;
class SceneObject;
class Template;
class Transform;

/// One tile of a catalogue grid: an item with its unit price and a number of boxes to order, with plus, minus and
/// add-to-cart buttons. Locked items show why instead.
class BaseProductEntry : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void Init(GeneralProduct& product);
    virtual void ShowLocked(bool flag);
    virtual void UpdateCurrentProductData();
    virtual void LocaleChanged();
    virtual void UpdatePrice();
    virtual void UpdateAmount();
    virtual void AddToCart();
    virtual void Reset() {}

    void UpdateData();
    void OnPlus();
    void OnMinus();

    GeneralProduct* CurrentProduct() const { return currentProduct; }
    int CurrentAmountValue() const { return currentAmount; }

    /// "<sprite=0> 12.5": a dollar amount as the tiles show it.
    static std::string DollarText(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Label> ProductName;
    Ref<Label> UnitPrice;
    Ref<Label> CurrentAmount;
    Ref<Label> TotalPrice;
    Ref<Picture> ProductImage;
    int currentAmount = 1;
    GeneralProduct* currentProduct = nullptr;
};

/// A product to order by the box, with its storage kind and box size.
class ProductEntry final : public BaseProductEntry {
public:
    void Describe(Fields& fields) override;

    void ShowLocked(bool flag) override;
    void UpdateCurrentProductData() override;

private:
    Ref<Label> ProductProducer;
    Ref<Label> Display;
    Ref<Label> BoxAmount;
    Ref<Graphic> Background;
    std::vector<Ref<SceneObject>> LockedObjects;
    Ref<Label> LockedInfo;
    std::optional<Color> nameColor;  // the name's authored colour, taken before the first tint
};

/// A piece of furniture or a decoration to order; it unlocks with the store level.
class FurnitureEntry final : public BaseProductEntry {
public:
    void Describe(Fields& fields) override;

    void Init(GeneralProduct& product) override;
    void ShowLocked(bool flag) override;
    void UpdatePrice() override;

private:
    void OnStoreLevelChanged();

    std::vector<Ref<SceneObject>> LockedObjects;
    Ref<Label> LockedInfo;
    Ref<SceneObject> IncreaseProfitGroup;
    Ref<Label> IncreaseProfitValue;
};

/// One line of a licence tile: an item that the licence unlocks.
class LicenseRowProduct final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetProduct(const std::string& producer, const std::string& product);
    void SetProduct(const std::string& product);

private:
    Ref<Label> ProductName;
};

/// A licence to buy once, with the store level it needs and the items it unlocks.
class LicenseStoreEntry : public BaseProductEntry {
public:
    void Describe(Fields& fields) override;

    void Init(GeneralProduct& product) override;
    void ShowLocked(bool flag) override;
    void UpdateCurrentProductData() override;
    void UpdatePrice() override {}
    void UpdateAmount() override {}
    /// Buys the licence.
    void AddToCart() override;

    void UpdateUnlocked(bool owned);

protected:
    /// The rows' text for one licensed item.
    virtual std::string RowName(const GeneralProduct& product) const;

private:
    void RecolourRequiredLevel();

    Ref<Transform> ProductsParent;
    const Template* RowPrefab = nullptr;
    Ref<Label> RequiredLevel;
    Ref<SceneObject> BuyButton;
    Ref<SceneObject> OwnedObject;
    LicenseData* licenseData = nullptr;
    std::vector<Ref<LicenseRowProduct>> productsRows;
    Color ownedColor = colors::green;
    Color notOwnedColor = colors::red;
};

}  // namespace ink
