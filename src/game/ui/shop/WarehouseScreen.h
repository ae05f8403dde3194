#pragma once

#include <functional>

#include "game/save/SaveRecords.h"
#include "game/ui/BaseUIScreen.h"

namespace ink {

class GeneralProduct;
class Label;
class Picture;
class SceneObject;
class Template;

/// One row of the warehouse list: a stored product with its count and a button that takes one box of it out.
class WarehouseProductElementUI : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void OnTakeFromWarehouseClicked();
    /// Fills the row from the record; a record whose item the catalogue lacks leaves the row empty.
    virtual void InitializeWarehouseProductElement(const WarehouseProductRecord& record,
                                                   std::function<void()> afterTook);
    /// Steps the amount to take by one, between 1 and the stored count.
    void ChangeAmountToTake(bool decrease);

    /// What one take-out gives: a full box, or what is left.
    int AmountPerTake() const;
    int ItemCount() const { return _itemCount; }
    int AmountToTake() const { return _itemAmountToTake; }

protected:
    /// The row's item, or null when the record names none.
    virtual GeneralProduct* Definition() const;
    void Fill(GeneralProduct& definition, const std::string& priceText);
    /// Removes what was taken from the stored record.
    virtual void RemoveTaken(int amount);

    Ref<Picture> _productSpriteImage;
    Ref<Label> _productNameText;
    Ref<Label> _productAmountInWarehouseText;
    Ref<Label> _productAmountToTakeText;
    Ref<Label> _productProducer;
    Ref<Label> _storageDisplay;
    Ref<Label> _marketPrice;
    Ref<Label> _takeText;
    std::function<void()> _actionAfterItemTook;
    int _itemId = 0;
    int _itemCount = 0;
    int _itemAmountToTake = 0;
    WarehouseProductRecord productRecord;
};

/// A row of stored furniture: one piece comes out at a time.
class WarehouseFurnitureElementUI final : public WarehouseProductElementUI {
public:
    void OnTakeFromWarehouseClicked() override;
    void InitializeWarehouseProductElement(const WarehouseProductRecord& record,
                                           std::function<void()> afterTook) override;

protected:
    GeneralProduct* Definition() const override;
    void RemoveTaken(int amount) override;
};

/// The stockroom's two lists, products and furniture, rebuilt from the save each time it opens.
class WarehouseScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    void Show() override;
    void ShowWarehouseProducts();
    void ShowWarehouseFurniture();

private:
    void Rebuild(Transform* parent, const Template* prefab, SceneObject* emptyInfo,
                 const std::vector<WarehouseProductRecord>& records, void (WarehouseScreen::*rebuild)());

    const Template* _warehouseProductElementPrefab = nullptr;
    const Template* _warehouseFurnitureElementPrefab = nullptr;
    Ref<Transform> _warehouseProductContentParent;
    Ref<Transform> _warehouseFurnitureContentParent;
    Ref<SceneObject> _emptyWarehouseInfoObject;
    Ref<SceneObject> _furnitureEmptyWarehouseInfoObject;
};

}  // namespace ink
