/*
 * Loads an action's type, label key and icon from content into a shared asset.
 */
#include "game/interaction/ActionData.h"

#include "engine/content/Fields.h"

namespace ink {

INK_REGISTER(ActionData);

void ActionData::Describe(Fields& fields) {
    fields("actionType", actionType)("actionName", actionName)("buttonSprite", buttonSprite);
}

}  // namespace ink
