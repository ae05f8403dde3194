/*
 * Looks after one storey: its list of rooms, its floor labels, the player's arrival point and the
 * hoverboard on floor 0. The labels are written at the start and again when the game is
 * initialised, the language changes or the floor number is set. Init decides whether the
 * hoverboard shows and, if it does, listens for purchases until the faster-moving service is
 * bought. OnDestroy ends the subscriptions, as the events belong to others and can outlive the
 * floor.
 */
#include "game/hotel/HotelFloor.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerManager.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/player/PlayerObject.h"
#include "game/services/StoreServicesManager.h"

namespace ink {

INK_REGISTER(HotelFloor);

void HotelFloor::Describe(Fields& fields) {
    fields("Rooms", rooms)("startPoint", startPoint)("lastWallPoints", lastWallPoints)("lastWall", lastWall);
    fields("hoverboardObject", hoverboardObject)("ElevatorPoints", elevatorPoints)("floorTexts", floorTexts);
    fields("Floor", floor);
    if (floor < 0) fields.Fail("Floor must not be negative");
}

void HotelFloor::OnCreate() {
    // Authored rooms win; the search below runs only for an empty list.
    if (!rooms.empty()) return;
    // Each child of "Rooms" is one room, in the floor's room order.
    const Transform* parent = transform().Find("Rooms");
    if (!parent) return;
    for (const Transform* child : parent->Children()) {
        // Inactive rooms are included, or a room switched off in the scene would be missing and
        // shift the index of those after it.
        if (HotelRoom* room = child->object().GetComponentInChildren<HotelRoom>(Inactive::Include))
            rooms.emplace_back(room);
    }
}

void HotelFloor::OnStart() {
    GameManager::Initialized.Subscribe(this, &HotelFloor::UpdateFloorTexts);
    Service<Localization>().LocaleChanged.Subscribe(this, &HotelFloor::UpdateFloorTexts);
    // Written at once as well, because the events above may come much later or have passed
    // already.
    UpdateFloorTexts();
}

void HotelFloor::OnDestroy() {
    GameManager::Initialized.Unsubscribe(this);
    Service<Localization>().LocaleChanged.Unsubscribe(this);
    StoreServicesManager::OnServiceBuy.Unsubscribe(this);
}

void HotelFloor::SetFloor(int value) {
    floor = value;
    UpdateFloorTexts();
}

void HotelFloor::Init() {
    if (floor != 0) return;
    const StoreServicesManager* services = StoreServicesManager::Instance;
    if (services && services->IsFastMovingServiceActive()) {
        if (hoverboardObject) hoverboardObject->SetActive(false);
        return;
    }
    if (hoverboardObject) hoverboardObject->SetActive(true);
    // Removing first keeps a single subscription when Init runs more than once.
    StoreServicesManager::OnServiceBuy.Unsubscribe(this);
    StoreServicesManager::OnServiceBuy.Subscribe(this, &HotelFloor::OnServiceBuy);
}

void HotelFloor::OnServiceBuy(StoreService* service) {
    const HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    if (!service || !hotel || service != hotel->FastMovingStoreService()) return;
    if (hoverboardObject) hoverboardObject->SetActive(false);
    // The offer does not come back after the purchase, so further purchases are of no interest.
    StoreServicesManager::OnServiceBuy.Unsubscribe(this);
}

void HotelFloor::MovePlayerToStartPoint() {
    const PlayerManager* players = PlayerManager::Instance;
    if (!startPoint || !players || !players->PlayerObject()) {
        Log::Error("The floor {} has no start point or no player to put there", floor);
        return;
    }
    Transform& player = players->PlayerObject()->transform();
    player.SetPosition(startPoint->Position());
    player.SetRotation(startPoint->Rotation());
}

void HotelFloor::UpdateFloorTexts() {
    const std::string text = LocalizationManager::GetLocalizedString("UI_FLOOR") + " " + std::to_string(floor + 1);
    for (const Ref<WorldLabel>& label : floorTexts) {
        if (label) label->SetText(text);
    }
}

void HotelFloor::UpdateLastWall() {}

}  // namespace ink
