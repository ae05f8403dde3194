/*
 * Switches a vehicle's collision, floor obstacle and materials while it is carried and placed.
 * ShowCanPlace turns the canPlace flag into one of two environment materials and hands it to
 * ChangeMaterial.
 */
#include "game/shop/Vehicle.h"

#include "engine/content/Fields.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "game/checkout/Checkout.h"  // the item header needs the counter whole
#include "game/core/SceneUtilities.h"
#include "game/shop/Environment.h"
#include "game/shop/ShopProduct.h"

namespace ink {

INK_REGISTER(Vehicle);

void Vehicle::Describe(Fields& fields) {
    fields("PriceLabelPivot", PriceLabelPivot)("ClientPosition", ClientPosition)("collider", collider);
    fields("navMeshObstacle", navMeshObstacle)("rends", rends)("canPlace", canPlace);
}

void Vehicle::SetEnabledColliderAndNavmeshObstacle(bool on) {
    if (collider) collider->SetEnabled(on);
    if (navMeshObstacle) navMeshObstacle->SetEnabled(on);
}

ShopProduct* Vehicle::GetShopProduct() {
    // Only a found item is remembered: a search that fails is repeated on the next call.
    if (!shopProduct) shopProduct = GetComponentInParent<ShopProduct>();
    return shopProduct;
}

void Vehicle::ChangeMaterial(const Material* material) {
    for (const Ref<MaterialSaver>& saver : rends) {
        if (saver) saver->SetNewMaterial(material);
    }
}

void Vehicle::ShowCanPlace() {
    Environment* environment = Environment::Instance;
    if (!environment) return;
    // The flag is read at the moment of the call, so after canPlace changes this must be called
    // again for the tint to follow.
    ChangeMaterial(canPlace ? environment->GetPlacingFurnitureMaterial()
                            : environment->GetPlacingFailFurnitureMaterial());
}

}  // namespace ink
