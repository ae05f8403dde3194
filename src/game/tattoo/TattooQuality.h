#pragma once

namespace ink {

/// The grade of a finished tattoo, from its painting score.
enum class TattooQuality { Bad = 0, Good = 1, Awesome = 2 };

}  // namespace ink
