#pragma once

namespace ink {

/// What a run of a store service is told about the purchase.
struct RunServiceContext {
    virtual ~RunServiceContext() = default;
};

/// A purchase that says nothing more: every service but the hired workers.
struct EmptyServiceContext final : RunServiceContext {};

/// A worker hired for so many days.
struct RunWorkerServiceContext final : RunServiceContext {
    explicit RunWorkerServiceContext(int days) : DaysDuration(days) {}

    int DaysDuration = 1;
};

}  // namespace ink
