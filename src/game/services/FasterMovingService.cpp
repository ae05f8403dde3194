/*
 * Switches the player's faster movement on when the service starts and off when it stops, doing
 * nothing while there is no player manager or player object.
 */
#include "game/services/FasterMovingService.h"

#include "engine/content/Registry.h"
#include "game/core/PlayerManager.h"
#include "game/player/PlayerObject.h"

namespace ink {

INK_REGISTER(FasterMovingService);

namespace {

void SetFaster(bool on) {
    if (!PlayerManager::Instance) return;
    if (PlayerObject* player = PlayerManager::Instance->PlayerObject().get()) player->SetFasterMovement(on);
}

}  // namespace

void FasterMovingService::StartService() {
    SetFaster(true);
}

void FasterMovingService::StopService() {
    SetFaster(false);
}

}  // namespace ink
