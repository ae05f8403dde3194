/*
 * Holds the switches and the start-up state of a social SDK and records each change. Init queues
 * its callback, and at most one CompleteInit is under way, which answers the whole queue a frame
 * later. The setters return early on an unchanged value.
 */
#include "providers/SocialSdk.h"

#include "engine/scene/World.h"
#include "providers/ServiceRecord.h"

namespace ink {

namespace {

void Record(std::string_view text) {
    Service<ServiceRecord>().Append("social", text);
}

}  // namespace

void SocialSdk::Init(std::function<void()> onInitialized) {
    if (onInitialized) pending.push_back(std::move(onInitialized));
    if (initializing) return;
    if (initialized) {
        // Already done: the callback still comes in a later frame, as it would from the SDK.
        initializing = true;
        StartTask(*this, CompleteInit());
        return;
    }
    initializing = true;
    Record("initialise");
    StartTask(*this, CompleteInit());
}

Routine SocialSdk::CompleteInit() {
    co_await NextFrame();
    initialized = true;
    initializing = false;
    // The queue is moved out and the flags are set before the first callback runs. A callback may
    // therefore call Init again: it joins a new queue and starts a new completion, and the vector
    // walked here does not change.
    auto callbacks = std::move(pending);
    pending.clear();
    for (auto& callback : callbacks) callback();
}

void SocialSdk::ActivateApp() {
    if (!initialized || limitEventUsage) return;
    ++activations;
    Record("activate app");
}

void SocialSdk::SetLimitEventUsage(bool limited) {
    if (limitEventUsage == limited) return;
    limitEventUsage = limited;
    Record(limited ? "app-event usage limited" : "app-event usage not limited");
}

void SocialSdk::SetAutoLogAppEventsEnabled(bool enabled) {
    if (autoLogAppEvents == enabled) return;
    autoLogAppEvents = enabled;
    Record(enabled ? "automatic app events on" : "automatic app events off");
}

void SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    if (advertiserTracking == enabled) return;
    advertiserTracking = enabled;
    Record(enabled ? "advertiser tracking on" : "advertiser tracking off");
}

}  // namespace ink
