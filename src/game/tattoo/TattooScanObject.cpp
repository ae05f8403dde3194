#include "game/tattoo/TattooScanObject.h"

#include "engine/content/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tattoo/TattooData.h"

namespace ink {

INK_REGISTER(TattooScanObject);

TattooScanObject::TattooScanObject() {
    needOutline = true;
    autoLoseFocusOnInteraction = true;
    SetCanInteract(false);
}

void TattooScanObject::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("spriteRenderer", spriteRenderer);
}

void TattooScanObject::Init(const TattooData& tattoo, std::function<void()> handler, bool allowDelayedInteraction) {
    design = &tattoo;
    onInteraction = std::move(handler);
    if (spriteRenderer) spriteRenderer->sprite = tattoo.Icon();
    SetCanBeScanned(false);
    if (allowDelayedInteraction) settling = After(tapDelay, [this] { SetCanBeScanned(true); });
}

void TattooScanObject::SetCanBeScanned(bool on) {
    // A decision now overrides the pending second, which would otherwise switch the token on behind it.
    settling.Stop();
    canInteractWithoutAim = on;
    SetCanInteract(on);
    ShowOutline(on);
}

void TattooScanObject::OnInteractionAction(InteractionSystem&) {
    if (!CanInteract() || !onInteraction) return;
    // The handler may destroy the token; it is charged once, by the counter.
    const std::function<void()> handler = onInteraction;
    handler();
}

}  // namespace ink
