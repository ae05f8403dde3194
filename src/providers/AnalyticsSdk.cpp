/*
 * Notes analytics calls as lines in the ServiceRecord. Initialize and the submission switch write
 * a line only when they change something, while the two event methods write one for each call that
 * Submits lets through. An event that comes before Initialize is dropped, not kept for later.
 */
#include "providers/AnalyticsSdk.h"

#include <fmt/format.h>

#include "engine/base/EnumNames.h"
#include "engine/scene/World.h"
#include "providers/ServiceRecord.h"

namespace ink {

namespace {

constexpr const char* service = "analytics";

}  // namespace

void AnalyticsSdk::Initialize() {
    if (initialized) return;
    initialized = true;
    Service<ServiceRecord>().Append(service, "initialise");
}

void AnalyticsSdk::SetEnabledEventSubmission(bool enabled) {
    // Does not ask Submits, so a change is recorded even before Initialize.
    if (submission == enabled) return;
    submission = enabled;
    Service<ServiceRecord>().Append(service, enabled ? "event submission on" : "event submission off");
}

void AnalyticsSdk::NewDesignEvent(std::string_view eventId) {
    if (Submits()) Service<ServiceRecord>().Append(service, fmt::format("design {}", eventId));
}

void AnalyticsSdk::NewProgressionEvent(ProgressionStatus status, std::string_view progression) {
    if (Submits())
        Service<ServiceRecord>().Append(service, fmt::format("progression {} {}", EnumName(status), progression));
}

}  // namespace ink
