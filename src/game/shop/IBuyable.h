#pragma once

#include <string>

namespace ink {

/// Anything the shop computer sells: it has a price in dollars and a name to show.
class IBuyable {
public:
    virtual ~IBuyable() = default;

    virtual float GetPrice() const = 0;
    /// A text key, or a name that is shown as it stands.
    virtual std::string GetName() const = 0;
};

}  // namespace ink
