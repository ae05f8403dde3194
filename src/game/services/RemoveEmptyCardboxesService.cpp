/*
 * Trashes each loose box that CanBeTrashed accepts, the same test by which CanRun finds out
 * whether there is work, and has the environment save the boxes once after the loop instead of
 * once per box.
 */
#include "game/services/RemoveEmptyCardboxesService.h"

#include "engine/content/Registry.h"
#include "game/shop/CardboxGeneral.h"
#include "game/shop/Environment.h"

namespace ink {

INK_REGISTER(RemoveEmptyCardboxesService);

bool RemoveEmptyCardboxesService::CanRun() {
    if (!Environment::Instance) return false;
    for (CardboxGeneral* box : Environment::Instance->GetAllCardboxes()) {
        if (box->CanBeTrashed()) return true;
    }
    return false;
}

void RemoveEmptyCardboxesService::StartService() {
    Environment* environment = Environment::Instance;
    if (!environment) return;
    for (CardboxGeneral* box : environment->GetAllCardboxes()) {
        if (box->CanBeTrashed()) box->TrashIt(box->transform());
    }
    environment->SaveCardboxes(false);
}

}  // namespace ink
