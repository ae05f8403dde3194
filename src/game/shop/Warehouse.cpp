#include "game/shop/Warehouse.h"

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/save/DataSaver.h"
#include "game/shop/CardboxGeneral.h"
#include "game/shop/GeneralProduct.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(Warehouse);

void Warehouse::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("trigger", trigger);
}

void Warehouse::OnInteractionAction(InteractionSystem&) {
    if (GameManager* game = GameManager::Instance; game && game->mainUIManager) game->mainUIManager->ShowWarehouse();
}

void Warehouse::OnTriggerEnter(Collider& other) {
    if (auto* box = other.object().GetComponentInParent<CardboxGeneral>()) TakeIn(*box);
}

bool Warehouse::TakeIn(CardboxGeneral& box) {
    // A box touches the intake with each of its colliders: once taken it has none left, and it leaves the
    // spawner so that no save counts it as a loose box beside the stock it became.
    // The carried box never goes in; an emptied one does, and is simply gone.
    if (box.transform().Parent() == &transform() || box.object().IsBeingDestroyed() || box.IsTrashed() ||
        box.IsGrabbed()) {
        return false;
    }
    const ProductType kind = box.GetProductType();
    if (kind != ProductType::StoreProduct && kind != ProductType::Furniture) return false;
    GeneralProduct* definition = box.GetProductData();
    if (definition && box.HasProducts() && DataSaver::Instance) {
        if (kind == ProductType::StoreProduct) {
            DataSaver::Instance->AddWarehouseProduct(definition->ProductId(), box.GetProductsNumber());
        } else {
            DataSaver::Instance->AddWarehouseFurniture(definition->ProductId(), 1);
        }
    }
    box.SetCanInteract(false);
    for (Collider* collider : box.GetComponentsInChildren<Collider>(Inactive::Include)) Destroy(*collider);
    if (auto* body = box.GetComponent<RigidBody>()) Destroy(*body);
    box.transform().SetParent(&transform());
    TweenScale(box.transform(), Vec3{0}, shrinkTime);
    Destroy(box.object(), shrinkTime);
    return true;
}

}  // namespace ink
