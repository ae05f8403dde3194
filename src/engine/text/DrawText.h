#pragma once

#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/text/TextFormat.h"

namespace ink {

class Image;

/// Blends rich text (see RichText.h) into a picture, for signs and product labels. `box` is in pixels from the
/// picture's top left corner; the text wraps and shrinks to fit it.
void DrawText(Image& image, std::string_view text, Rect box, const TextFormat& format, Color color);

}  // namespace ink
