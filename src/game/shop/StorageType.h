#pragma once

namespace ink {

/// The kind of furniture on which a product must be placed.
enum class StorageType { Shelf, None, CoffeeRobot, Fridge, ParkingMachine };

/// How a product's spots are laid out on a shelf; the spots themselves belong to each shelf.
enum class ShelfPlacingType {
    Rows5xColumns4xHeight1,
    Rows4xColumns3xHeight1,
    Rows3xColumns3xHeight1,
    Rows4xColumns2xHeight1,
    Placing4x2,
    Placing2x2x3,
    Placing3x2x1,
    Rows1xColumns3xHeight1,
    Rows1xColumns1xHeight5,
};

}  // namespace ink
