/*
 * Follows one piece of litter from the moment its room spawns it until it is destroyed. Init ties
 * it to the room and to a spot index, which the room reads back when it lists its garbage. A tap
 * and the room's own cleaning both end in OnPickup, which first tells the room, then plays the
 * effects if asked, hides the object, starts the player's pistol animation and destroys the piece
 * after a delay.
 */
#include "game/hotel/Garbage.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/render/Outline.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/hotel/HotelRoom.h"
#include "game/player/PlayerObject.h"

namespace ink {

INK_REGISTER(Garbage);

namespace {

/// Seconds from the puff to the stars, and until the picked piece is gone.
constexpr float starsDelay = 0.3f;
constexpr float destroyDelay = 0.5f;

}  // namespace

void Garbage::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("SpotIndex", SpotIndex)("outlineFast", outlineFast)("pickUpPuff", pickUpPuff)("cleanStars", cleanStars);
}

void Garbage::OnCreate() {
    Interactable::OnCreate();
    // The dirty highlight colours the outline that the base knows; it is this piece's own.
    outline = outlineFast;
    if (outlineFast) outlineFast->SetEnabled(false);
}

void Garbage::Init(HotelRoom& room, int spotIndex) {
    hotelRoom = &room;
    SpotIndex = spotIndex;
}

Outline* Garbage::GetOutline() {
    return outlineFast;
}

void Garbage::ShowOutlineImpl(bool flag) {
    if (outlineFast) outlineFast->SetEnabled(flag);
    // Readiness follows the flag even when the piece has no outline component.
    ReadyForInteraction = flag;
}

void Garbage::OnInteractionAction(InteractionSystem& /*sourceContext*/) {
    OnPickup(true);
}

void Garbage::OnPickup(bool spawnEffects) {
    if (hotelRoom) {
        // The room takes the piece off its list and raises its events here, before the effects and
        // the hiding, so its listeners already count without this piece.
        hotelRoom->GarbagePicked(*this);
    } else {
        Log::Error("Garbage OnPickup property: 'hotelRoom' is null!");
    }

    if (spawnEffects) {
        const Vec3 position = transform().Position();
        if (pickUpPuff) {
            Instantiate(*pickUpPuff, position, noRotation);
        } else {
            Log::Error("Garbage OnPickup property: 'pickUpPuff' is null!");
        }
        if (!cleanStars) Log::Error("Garbage OnPickup property: 'cleanStars' is null!");
        if (GameManager* game = GameManager::Instance) {
            // The delayed step holds copies of the template and the position, so it needs nothing
            // from the piece, which is inactive by then.
            const Template* stars = cleanStars;
            game->DelayedAction(starsDelay, [stars, position] {
                if (!stars) {
                    Log::Error("Garbage OnPickup property: 'effect' is null!");
                    return;
                }
                Instantiate(*stars, position, noRotation);
            });
        } else {
            Log::Error("Garbage OnPickup property: 'GameManager.Instance' is null!");
        }
    }

    object().SetActive(false);
    if (PlayerManager* players = PlayerManager::Instance) {
        if (PlayerObject* player = players->PlayerObject()) {
            player->CleaningPistolPlayAnim();
        } else {
            Log::Error("Garbage OnPickup property: 'PlayerManager.Instance.PlayerObject' is null!");
        }
    } else {
        Log::Error("Garbage OnPickup property: 'PlayerManager.Instance' is null!");
    }
    Destroy(object(), destroyDelay);
}

}  // namespace ink
