/*
 * Hands out one AttributionInstance for each key and notes what the instances do through Record.
 * The setters compare first, so repeating a setting leaves no line; connecting and conversion
 * values are noted on each call, but only while opted in.
 */
#include "providers/AttributionSdk.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/scene/World.h"
#include "providers/ServiceRecord.h"

namespace ink {

namespace {

void Record(std::string_view text) {
    Service<ServiceRecord>().Append("attribution", text);
}

}  // namespace

void AttributionInstance::SetOptedIn(bool value) {
    if (optedIn == value) return;
    optedIn = value;
    Record(value ? "opt in" : "opt out");
}

void AttributionInstance::SetStoreType(int type) {
    if (storeType == type) return;
    storeType = type;
    Record(fmt::format("store type {}", type));
}

void AttributionInstance::OptOutParameters(const std::vector<std::string>& parameters) {
    // Whole lists are compared, so the same names in another order count as a change.
    if (optedOutParameters == parameters) return;
    optedOutParameters = parameters;
    Record(fmt::format("opt out of {}", fmt::join(parameters, ", ")));
}

void AttributionInstance::Connect() {
    // A call while opted out is not counted either, and opting in later does not make up for it.
    if (!optedIn) return;
    ++connections;
    Record("connect");
}

void AttributionInstance::UpdatePostbackConversionValue(int value, std::string_view coarseLabel) {
    if (!optedIn) return;
    Record(fmt::format("conversion value {} {}", value, coarseLabel));
}

std::shared_ptr<AttributionInstance> AttributionSdk::GetInstance(const std::string& key) {
    if (key.empty()) return nullptr;
    // For a new key this makes a null entry, and the reference lets the assignment below fill it
    // in the map itself.
    std::shared_ptr<AttributionInstance>& instance = instances[key];
    if (!instance) {
        instance = std::make_shared<AttributionInstance>();
        Record("instance");
    }
    return instance;
}

}  // namespace ink
