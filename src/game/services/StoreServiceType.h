#pragma once

namespace ink {

/// How long a store service runs once bought.
enum class StoreServiceType {
    Instant,           // runs once and leaves nothing behind
    TimeBasedService,  // runs until an end on the game's clock
    Permanent,         // runs for the rest of the game
};

/// The currency a price is paid in.
enum class PriceType { Money, Premium };

}  // namespace ink
