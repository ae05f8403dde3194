#pragma once

#include "engine/scene/Component.h"

namespace ink {

/// Marks a room's number plate, so that a room door finds the plate it has put up and replaces it.
class HotelRoomDoorPlate final : public Component {};

}  // namespace ink
