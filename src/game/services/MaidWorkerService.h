#pragma once

#include "game/services/WorkerService.h"

namespace ink {

/// The maid, who cleans the hotel's dirty free rooms on her own.
class MaidWorkerService final : public WorkerService {
public:
    /// Premium currency that finishes a maid's cleaning at once, offered on the room's door.
    static constexpr int SpeedUpRoomCleaningPremiumValue = 5;
};

}  // namespace ink
