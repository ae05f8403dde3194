#pragma once

#include <string_view>

namespace ink {

/// The stages a progression event can report.
enum class ProgressionStatus { Start, Complete, Fail };

/// Stands in for the analytics SDK: `Service<AnalyticsSdk>()`. It sends nothing; what it would submit goes to the
/// ServiceRecord as "analytics". Events are submitted only once it is initialised and while submission is on, so
/// with submission off (no consent) they leave no trace.
class AnalyticsSdk {
public:
    void Initialize();
    bool IsInitialized() const { return initialized; }

    /// On at first, as in the real SDK; the game sets it from the analytics consent.
    void SetEnabledEventSubmission(bool enabled);
    bool IsEventSubmissionEnabled() const { return submission; }

    void NewDesignEvent(std::string_view eventId);
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression);

private:
    bool Submits() const { return initialized && submission; }

    bool initialized = false;
    bool submission = true;
};

}  // namespace ink
