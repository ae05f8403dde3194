#pragma once

namespace ink {

/// Every kind of action that the player can be offered. Design data stores these numbers, so they never change.
enum class ActionType {
    PICK_UP,
    THROW,
    OPEN,
    CLOSE,
    PUT_ON,
    PLACE,
    USE,
    TRASH,
    SET_PRICE,
    OPEN_SHOP,
    LEAVE,
    ROTATE_LEFT,
    ROTATE_RIGHT,
    MOVE,
    REPAIR,
    CLEAN,
    TALK,
    OPEN_STORAGE,
    PICK_UP_FROM_SHELF,
    PICK_UP_FROM_SHELF_TO_OPEN,
    START_COOKING,
    PICKUP_COOKED_PRODUCTS,
    HIDE_TO_ALBUM,
    SIT_TO_PLAY,
    START_SHOOTING,
    PACK,
    SELL,
    FIX_DIRTY,
    CHANGE_FLOOR,
    START_TATTOOING,
};

}  // namespace ink
