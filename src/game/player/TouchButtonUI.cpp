/*
 * Registers the touch button, whose behaviour is all inline in its class.
 */
#include "game/player/TouchButtonUI.h"

#include "engine/content/Registry.h"

namespace ink {

INK_REGISTER(TouchButtonUI);

}  // namespace ink
