#pragma once

namespace ink {

/// Which catalogue a definition id belongs to.
enum class ProductType { StoreProduct, Furniture };

}  // namespace ink
