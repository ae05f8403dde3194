#pragma once

#include "engine/scene/Component.h"
#include "engine/tasks/Routine.h"

namespace orvex {

/// Runs the routines given to it, until it is stopped or goes.
class CoroutineStarter final : public ink::Component {
public:
    void Run(ink::Routine routine) { StartRoutine(std::move(routine)); }
    void StopAll() { StopAllRoutines(); }
};

}  // namespace orvex
