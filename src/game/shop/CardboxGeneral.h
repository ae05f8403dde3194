#pragma once

#include <vector>

#include "game/interaction/GrabbedObject.h"
#include "game/interaction/InteractionInterfaces.h"
#include "game/save/ProductType.h"

namespace ink {

class Animator;
class GeneralProduct;

/// A cardbox the player carries about: everything the shop receives arrives in one.
///
/// It is closed or open, plays the clips "Open" and "Close" on its flaps, and holds its goods on `spots`. What it holds
/// and what opening does are the kinds' business: product boxes (Cardbox) and furniture boxes (CardboxFurniture). An
/// empty box that lies loose may go into the trash bin.
class CardboxGeneral : public GrabbedObject, public IOpenable, public ITrashable {
public:
    CardboxGeneral();
    void Describe(Fields& fields) override;

    /// Not carried and holding nothing.
    bool CanBeTrashed() override;
    /// Shrinks away in 0.2 s, colliders gone at once, so that nothing touches it meanwhile.
    void TrashIt(Transform& trashPoint) override;
    /// Fills the box with `count` of `product`; the base remembers the scale only.
    virtual void Init(GeneralProduct* product, int count);
    virtual ProductType GetProductType() { return ProductType::StoreProduct; }
    virtual GeneralProduct* GetProductData() { return nullptr; }
    virtual int GetProductsNumber() { return 0; }
    void Close() override;
    void Open() override;
    bool IsOpened() override { return !closed; }
    virtual bool HasProducts() { return false; }

    /// OPEN or CLOSE first, then the carried object's actions.
    std::vector<ActionData*> GetAvailableActions(InteractionSystem& sourceContext) override;
    /// Refused while a furniture box unpacks, so that the hands stay free for the piece being placed.
    bool CanBeInteracted(InteractionSystem& sourceContext) override;

    void StoreScale();
    void RestoreScale();
    /// Only a box that lies loose may be taken into the warehouse.
    virtual bool CanMoveToWarehouse();
    /// On its way into the bin: a save must leave it out.
    bool IsTrashed() const { return trashed; }
    const std::vector<Ref<Transform>>& Spots() const { return spots; }

    /// How many furniture boxes are unpacking at this moment. While one does, no box can be taken.
    static int UnpackingCount() { return unpacking; }

protected:
    static inline int unpacking = 0;

    bool closed = true;
    Ref<ink::Animator> Animation;
    std::vector<Ref<Transform>> spots;
    Vec3 defaultScale{1};
    bool trashed = false;

    static constexpr float trashTime = 0.2f;  // seconds
};

}  // namespace ink
