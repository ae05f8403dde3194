/*
 * Registers a screen that adds nothing to what BaseUIScreen does.
 */
#include "game/ui/DayEndScreen.h"

#include "engine/content/Registry.h"

namespace ink {

INK_REGISTER(DayEndScreen);

}  // namespace ink
