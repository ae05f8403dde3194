#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/shop/CardboxGeneral.h"

namespace ink {

class Collider;
class FurnitureData;

/// A box with one piece of furniture. Opened in the hands, it sinks away and the piece comes out to be placed;
/// unopened, it may be sold back for three quarters of the piece's price.
class CardboxFurniture final : public CardboxGeneral {
public:
    /// A count of 0 makes an empty box.
    void Init(GeneralProduct* product, int count) override;
    ProductType GetProductType() override { return ProductType::Furniture; }
    GeneralProduct* GetProductData() override;
    int GetProductsNumber() override { return hasFurniture ? 1 : 0; }
    bool HasProducts() override { return hasFurniture; }
    /// Unpacks the piece; ignored once unpacking has begun.
    void Open() override;
    std::optional<std::string> GetInfo(InteractionSystem& sourceContext) override;
    /// The box's actions and SELL; none while it unpacks.
    std::vector<ActionData*> GetAvailableActions(InteractionSystem& sourceContext) override;
    /// SELL asks first whether to sell the box for its refund.
    void PerformAction(ActionType type) override;

    FurnitureData* Furniture() const { return currentFurnitureData; }
    bool IsUnpacking() const { return unpackingThis; }
    /// What selling a box of a piece at `unitPrice` pays back: three quarters, to whole dollars, halves to even.
    static float SellRefund(float unitPrice);
    /// The piece it let out was packed back before it was set down: the box is whole again, to carry, throw, sell
    /// or open once more.
    void Repack();

private:
    Routine Unpack();
    void OnDestroy() override;

    FurnitureData* currentFurnitureData = nullptr;
    bool hasFurniture = true;
    bool unpackingThis = false;
    /// Until the piece is out, this box counts in CardboxGeneral::UnpackingCount.
    bool countedUnpacking = false;
    /// The colliders switched off while the box sank away.
    std::vector<Ref<Collider>> sunkColliders;
};

}  // namespace ink
