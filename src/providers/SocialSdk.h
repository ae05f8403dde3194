#pragma once

#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/tasks/Routine.h"

namespace ink {

/// Stands in for the social SDK: `Service<SocialSdk>()`. It sends nothing; what it would send goes to the
/// ServiceRecord as "social", and a switch only when it changes. While app-event usage is limited, an app
/// activation is not recorded.
class SocialSdk : public Trackable {
public:
    bool IsInitialized() const { return initialized; }
    /// Completes in a later frame, then calls `onInitialized` (which may be empty). A second call while one is under
    /// way waits for the same completion.
    void Init(std::function<void()> onInitialized);

    void ActivateApp();
    int Activations() const { return activations; }

    void SetLimitEventUsage(bool limited);
    bool IsEventUsageLimited() const { return limitEventUsage; }
    void SetAutoLogAppEventsEnabled(bool enabled);
    bool IsAutoLogAppEventsEnabled() const { return autoLogAppEvents; }
    void SetAdvertiserTrackingEnabled(bool enabled);
    bool IsAdvertiserTrackingEnabled() const { return advertiserTracking; }

private:
    Routine CompleteInit();

    bool initialized = false;
    bool initializing = false;
    std::vector<std::function<void()>> pending;
    int activations = 0;
    bool limitEventUsage = false;
    bool autoLogAppEvents = true;
    bool advertiserTracking = false;
};

}  // namespace ink
