#include "game/shop/Computer.h"

#include "engine/content/Registry.h"
#include "game/core/GameManager.h"

namespace ink {

INK_REGISTER(Computer);

void Computer::OnInteractionAction(InteractionSystem& /*sourceContext*/) {
    if (GameManager* game = GameManager::Instance) game->OpenComputer();
}

}  // namespace ink
