#pragma once

namespace ink {

/// How a customer pays at the counter.
enum class CheckoutType { Cash = 0, Card = 1 };

/// What the counter makes of the change the player hands back.
enum class GiveChangeResult {
    OK = 0,
    /// Less than the change due: the pile stays and the player may add to it.
    NOT_ENOUGH = 1,
    /// More than the player could make good from their own dollars: nothing changes.
    TOO_MUCH = 2,
};

}  // namespace ink
