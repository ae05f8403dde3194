#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace ink {

class HotelRoom;
class WorldLabel;
class SceneObject;
class StoreService;
class Transform;

/// One storey of the hotel: its rooms in index order, where the elevator leaves the player (`startPoint`), the points
/// guests walk through between floors (`ElevatorPoints`) and the labels that name the floor ("Floor 1" for floor 0).
/// The first floor also holds the hoverboard offer, which goes once the faster-moving service runs.
class HotelFloor final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Only floor 0: hides the hoverboard while the faster-moving service runs, else shows it until that service is
    /// bought.
    void Init();
    /// Puts the player at once at `startPoint`, facing its way.
    void MovePlayerToStartPoint();
    /// Each label reads the localised floor word and the floor's number, counted from 1.
    void UpdateFloorTexts();
    /// The floor's last wall moves with nothing yet.
    void UpdateLastWall();
    void OnServiceBuy(StoreService* service);

    /// Authored, or else the rooms below the floor's "Rooms", in their order there.
    const std::vector<Ref<HotelRoom>>& Rooms() const { return rooms; }
    Transform* StartPoint() const { return startPoint.get(); }
    const std::vector<Ref<Transform>>& ElevatorPoints() const { return elevatorPoints; }
    SceneObject* HoverboardObject() const { return hoverboardObject.get(); }
    int Floor() const { return floor; }
    void SetFloor(int value);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    std::vector<Ref<HotelRoom>> rooms;
    Ref<Transform> startPoint;
    std::vector<Ref<Transform>> lastWallPoints;
    Ref<Transform> lastWall;
    Ref<SceneObject> hoverboardObject;
    std::vector<Ref<Transform>> elevatorPoints;
    std::vector<Ref<WorldLabel>> floorTexts;
    int floor = 0;
};

}  // namespace ink
