#pragma once

#include <system_error>

namespace ink {

/// Whether the writes of one file are failing, so that a full or read-only disk is told once and not at every try.
class WriteFailures {
public:
    enum Change { unchanged, began, ended };

    /// Takes how a write went: `began` when it failed after a success (or as the first write), `ended` when it
    /// succeeded after failures.
    Change Note(const std::error_code& error) {
        const bool was = failing;
        failing = static_cast<bool>(error);
        if (failing == was) return unchanged;
        return failing ? began : ended;
    }

private:
    bool failing = false;
};

}  // namespace ink
