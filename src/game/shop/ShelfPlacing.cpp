/*
 * Registers the layout component and binds its placing kind and spots to content.
 */
#include "game/shop/ShelfPlacing.h"

#include "engine/content/Fields.h"

namespace ink {

INK_REGISTER(ShelfPlacing);

void ShelfPlacing::Describe(Fields& fields) {
    fields("PlacingType", PlacingType)("spots", spots);
}

}  // namespace ink
