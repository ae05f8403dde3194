#pragma once

#include <functional>

#include "game/interaction/Interactable.h"

namespace ink {

class HotelClient;

/// The room key a hotel guest lays on the counter: a key on a hotel fob. Tapping it lets the stay's payment begin.
/// Until it may be tapped it lies there without an outline.
class HotelKeyObject final : public Interactable {
public:
    HotelKeyObject();
    void Describe(Fields& fields) override;

    /// Seconds after it is laid down before the serving player may tap it.
    static constexpr float tapDelay = 0.5f;

    /// Keeps the owner and the tap's handler and keeps the key out of reach of taps. With `allowDelayedInteraction`
    /// (the player serves) it becomes tappable with its outline half a second later; without (a cashier serves) it
    /// stays so until SetCanBeScanned says otherwise.
    void Init(HotelClient& owner, std::function<void()> onInteraction, bool allowDelayedInteraction);
    /// Makes the key tappable or not, with its outline, and ends a pending half second's wait.
    void SetCanBeScanned(bool flag);
    /// Makes the key tappable or not, with its outline.
    void SetCanInteract(bool value);
    HotelClient* Owner() const { return hotelClient.get(); }

    void OnInteractionAction(InteractionSystem& sourceContext) override;

private:
    Ref<HotelClient> hotelClient;
    std::function<void()> onInteraction;
    // Counts the decisions on the key: the half second's wait switches it on only if none came after it.
    int decisions = 0;
};

}  // namespace ink
