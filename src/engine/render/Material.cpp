/*
 * Loads the look of a surface and mixes its colour with its grime. A run-time emission is kept
 * beside the loaded one, whereas a run-time grime overwrites it.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/image/Texture.h"

namespace ink {

INK_REGISTER(Material);

void Material::Describe(Fields& fields) {
    fields("color", color)("texture", texture)("plain", plain)("emission", emission)("grime", grime);
}

namespace {

/// What a fully soiled surface tends to: a dull, brownish grey.
constexpr Color grimeColor{0.52f, 0.45f, 0.36f, 1};

}  // namespace

Color Material::Tint() const {
    const float amount = std::clamp(grime, 0.0f, 1.0f);
    // At grime 0.5 a white material's red becomes 0.5 + 0.52 * 0.5 = 0.76; the mix's alpha of 1
    // leaves the material's own.
    return color * (colors::white * (1 - amount) + grimeColor * amount).WithAlpha(1);
}

bool Material::SetFloat(std::string_view name, float value) const {
    if (name == "grime") {
        grime = value;
    } else if (name == "emission") {
        // A negative value would read as unset in Emission().
        liveEmission = std::max(value, 0.0f);
    } else {
        return false;
    }
    return true;
}

std::optional<float> Material::GetFloat(std::string_view name) const {
    if (name == "grime") return grime;
    if (name == "emission") return Emission();
    return std::nullopt;
}

}  // namespace ink
