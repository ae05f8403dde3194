#pragma once

#include "game/shop/Cardbox.h"

namespace ink {

/// A box whose item is a vehicle, too big to stand in it. Opened, the vehicle comes out to stand in front of the player
/// and the box shrinks into the hands; closed, the vehicle goes back in. Once the vehicle is placed the box is gone.
class VehicleCardbox final : public Cardbox {
public:
    /// As a product box, with the vehicles hidden.
    void Init(GeneralProduct* product, int count) override;
    void Open() override;
    void Close() override;
    /// As a product box, and the box leaves the hands and goes once it is empty.
    ShopProduct* PlaceItem(Shelf& shelf) override;
    /// As a product box, without THROW while it opens or closes.
    std::vector<ActionData*> GetAvailableActions(InteractionSystem& sourceContext) override;
    /// The vehicles go back in at once, then it flies.
    void ThrowAway(Vec3 dir) override;

    bool IsAnimating() const { return whileOpenClose; }

private:
    void OnEnable() override;
    void OnDestroy() override;
    void HideVehicles(bool animate);
    void EndAnimation();
    void RefreshActions();

    bool whileOpenClose = false;
    Vec3 originScale{1};
    bool originScaleKnown = false;

    static constexpr float moveTime = 0.5f;   // seconds
    static constexpr float scaleTime = 0.3f;  // seconds
};

}  // namespace ink
