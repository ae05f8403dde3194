/*
 * Passes an interaction on as an event without arguments, leaving out the system that caused it.
 */
#include "game/player/InteractableListener.h"

#include "engine/content/Registry.h"

namespace ink {

INK_REGISTER(InteractableListener);

void InteractableListener::OnInteractionAction(InteractionSystem& /*sourceContext*/) {
    OnInteractionActionEvent.Raise();
}

}  // namespace ink
