/*
 * Turns an asset's bytes into a texture; null answers both an asset without bytes and a failed
 * decode, so a caller needs only one test.
 */
#include "orvex/crosspromo/CrossPromoStill.h"

#include <string_view>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"

namespace orvex::CrossPromo {

std::shared_ptr<ink::Texture> DecodeStill(const Content::ContentAsset& asset) {
    if (asset.Bytes.empty()) return nullptr;
    const std::string_view bytes(reinterpret_cast<const char*>(asset.Bytes.data()), asset.Bytes.size());
    std::optional<ink::Image> picture = ink::Image::Decode(bytes);
    if (!picture) return nullptr;
    return std::make_shared<ink::Texture>(std::move(*picture));
}

}  // namespace orvex::CrossPromo
