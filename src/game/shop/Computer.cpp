#include "game/shop/Computer.h"

#include "engine/content/Registry.h"
#include "game/core/GameManager.h"
#include "game/interaction/InteractionSystem.h"

namespace ink {

INK_REGISTER(Computer);
INK_REGISTER(OpenServicesInteractable);

void Computer::OnInteractionAction(InteractionSystem& /*sourceContext*/) {
    if (GameManager* game = GameManager::Instance) game->OpenComputer();
}

void OpenServicesInteractable::OnInteractionAction(InteractionSystem& sourceContext) {
    // The computer covers the game, as when it is opened at its desk.
    sourceContext.LockInput(true);
    if (GameManager* game = GameManager::Instance) game->ShowManagementServices();
}

}  // namespace ink
