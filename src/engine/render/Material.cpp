#include "engine/render/Material.h"

#include "engine/content/Fields.h"
#include "engine/image/Texture.h"

namespace ink {

INK_REGISTER(Material);

void Material::Describe(Fields& fields) {
    fields("color", color)("texture", texture)("plain", plain)("emission", emission);
}

}  // namespace ink
