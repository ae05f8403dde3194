#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace ink {

class Collider;
class Material;
class MaterialSaver;
class NavObstacle;
class ShopProduct;

/// The vehicle part of a vehicle item: where its price label stands, where a buyer waits beside it, and the collider
/// and floor obstacle that are off while it is carried out of its box.
class Vehicle final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetEnabledColliderAndNavmeshObstacle(bool on);
    /// The item, found on first use.
    ShopProduct* GetShopProduct();
    Transform* GetClientPosition() const { return ClientPosition; }
    Transform* GetPriceLabelPivot() const { return PriceLabelPivot; }
    /// Puts the material on every remembered renderer.
    void ChangeMaterial(const Material* material);
    /// Tints the vehicle as the placing ghost: valid while `canPlace`, else invalid.
    void ShowCanPlace();

    Ref<Transform> PriceLabelPivot;
    Ref<Transform> ClientPosition;
    bool canPlace = false;

private:
    Ref<Collider> collider;
    Ref<NavObstacle> navMeshObstacle;
    Ref<ShopProduct> shopProduct;
    std::vector<Ref<MaterialSaver>> rends;
};

}  // namespace ink
