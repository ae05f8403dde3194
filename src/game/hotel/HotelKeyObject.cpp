/*
 * Controls when the key on the counter can be tapped and passes the tap to the handler given to
 * Init. Tappability, use without aim and the outline are switched together.
 */
#include "game/hotel/HotelKeyObject.h"

#include "engine/content/Registry.h"
#include "game/core/GameManager.h"
#include "game/hotel/HotelClient.h"

namespace ink {

INK_REGISTER(HotelKeyObject);

HotelKeyObject::HotelKeyObject() {
    needOutline = true;
    autoLoseFocusOnInteraction = true;
    Interactable::SetCanInteract(false);
}

void HotelKeyObject::Describe(Fields& fields) {
    Interactable::Describe(fields);
}

void HotelKeyObject::Init(HotelClient& owner, std::function<void()> handler, bool allowDelayedInteraction) {
    hotelClient = &owner;
    onInteraction = std::move(handler);
    SetCanBeScanned(false);
    if (!allowDelayedInteraction || !GameManager::Instance) return;
    const int decision = decisions;
    GameManager::Instance->DelayedAction(tapDelay, [key = Ref<HotelKeyObject>(this), decision] {
        // Init's own SetCanBeScanned raises the count, say to 1, and the wait keeps that 1.
        // Another call within the half second makes it 2, and the wait then does nothing; a key
        // destroyed meanwhile is caught by the reference.
        if (key && key->decisions == decision) key->SetCanInteract(true);
    });
}

void HotelKeyObject::SetCanBeScanned(bool flag) {
    ++decisions;
    canInteractWithoutAim = flag;
    Interactable::SetCanInteract(flag);
    if (!flag) ReadyForInteraction = false;
    ShowOutline(flag);
}

void HotelKeyObject::SetCanInteract(bool value) {
    canInteractWithoutAim = value;
    Interactable::SetCanInteract(value);
    ShowOutline(value);
}

void HotelKeyObject::OnInteractionAction(InteractionSystem&) {
    if (!CanInteract() || !onInteraction) return;
    // The handler destroys the key; the stay is paid for once, by the counter.
    const std::function<void()> handler = onInteraction;
    // Runs the copy, because destroying the key destroys onInteraction with it.
    handler();
}

}  // namespace ink
