/*
 * Registers MaidWorkerService with the content system; its behaviour comes from WorkerService.
 */
#include "game/services/MaidWorkerService.h"

#include "engine/content/Registry.h"

namespace ink {

INK_REGISTER(MaidWorkerService);

}  // namespace ink
