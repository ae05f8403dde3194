#pragma once

namespace ink {

/// Where a customer's current or last walk leads; its arrival is handled by this kind.
enum class ClientDestionation {
    Shelf = 0,
    /// Kept for the numbering; no walk leads there.
    Queue = 1,
    /// A checkout's queue place, or a checkout attempt still pending.
    Checkout = 2,
    Exit = 3,
    /// Kept for the numbering; no walk leads there.
    StoreDoor = 4,
    TattooingChair = 5,
};

const char* ToString(ClientDestionation destination);

}  // namespace ink
