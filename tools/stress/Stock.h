#pragma once

#include <string>
#include <vector>

namespace ink {
class CartEntry;
}

namespace ink::stress {

/// What the save holds of the things a player buys: goods, counted one by one, on the shelves, in the boxes, in the
/// stockroom and in the orders on their way; and pieces of furniture, placed, boxed, stocked or ordered.
struct Stock {
    int goods = 0;
    int furniture = 0;
};

/// The stock in the save as the game holds it now. Needs a loaded save and the catalogues.
Stock CountSavedStock();

/// What order lines bring: the goods of their boxes and their pieces of furniture.
Stock CountOrdered(const std::vector<CartEntry>& lines);

}  // namespace ink::stress
