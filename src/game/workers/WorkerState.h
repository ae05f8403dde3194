#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace ink {

class Transform;
class WorkerService;

/// Where a hired hand stands in its day.
enum class WorkerState {
    /// A job seeker, waiting at its point to be tapped and hired.
    LookingForJob = 0,
    /// Its brain runs.
    Working = 1,
    /// Walking to its home point, where it is removed.
    GoingHome = 2,
};

/// What the spawner gives each worker when it comes into the shop.
struct WorkerNPCBaseData {
    int Seed = 0;
    ink::WorkerService* WorkerService = nullptr;
    float WorkSpeed = 1;
    /// Where it came from and goes back to, a world point.
    Vec3 HomePosition{0};
    Ref<Transform> LookingForJobPosition;
    Ref<Transform> HiredPosition;
};

}  // namespace ink
