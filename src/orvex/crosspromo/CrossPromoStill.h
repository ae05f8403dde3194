#pragma once

#include <memory>

#include "orvex/content/ContentAsset.h"

namespace ink {
class Texture;
}

namespace orvex::CrossPromo {

/// The picture of a stored asset, decoded into a texture that needs no graphics context; null for bytes that are not
/// a PNG or JPEG picture within the engine's bounds.
std::shared_ptr<ink::Texture> DecodeStill(const Content::ContentAsset& asset);

}  // namespace orvex::CrossPromo
