#pragma once

namespace ink {

/// The sound banks. The enums below are positions in a bank's clips, so content must keep their order.
enum class ClipType { MUSIC, WALK, PLAYER, GAMEPLAY, UI_EFFECT, WEAPON_SHOOT, TATTOOING };

enum class MusicType { DEFAULT, LEVEL1 };

enum class PlayerEffect {
    OPEN,
    THROW,
    PUT_ON_SHELF,
    DROP,
    SCAN,
    CASHIER_DRAWER,
    PAYMENT_OK,
    PAYMENT_WRONG,
    BILL,
    COIN,
    PICK_UP,
    TERMINAL_START,
};

enum class GameplayEffect { PUT_ON_CHECKOUT, TUTORIAL_DONE };

enum class UIClipType { TERMINAL_CLICK, CLICK, SHOW_SHOP, NOTIFICATION, COMPLETED, WRONG };

}  // namespace ink
