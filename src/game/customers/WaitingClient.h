#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Routine.h"

namespace ink {

/// A character in the scene that holds customers back while it waits: from its start, or from the moment the first
/// steps are shown. The hold lasts until Disconnect, and ends 3 s after it.
class WaitingClient final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Lets customers come again 3 s later.
    void Disconnect();
    /// The condition that would end the waiting; it never holds.
    bool CheckCondition() const { return false; }
    bool IsWaiting() const { return waiting; }
    /// The first steps have been shown: blocks spawning and, on an active object, starts waiting.
    void OnShowedInitialized();

    static constexpr float releaseDelay = 3;

    bool startWaitOnStart = false;
    bool startWaitOnInitialize = false;
    /// Calls for when the condition is met.
    Event<> onConditionMet;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine WaitForCondition();

    bool waiting = false;
    bool disconnected = false;
};

}  // namespace ink
