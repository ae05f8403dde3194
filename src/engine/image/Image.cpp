/*
 * Decodes SVG, PNG and JPEG data into RGBA pictures through SDL_image, encodes pictures as PNG,
 * and does the clipping for rectangles and pasting. Both decoders end in FromSurface, which checks
 * the size, converts the pixel layout and copies the rows. Failure shows as an empty optional when
 * decoding and as an empty string when encoding.
 */
#include "engine/image/Image.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace ink {

namespace {

/// Owns a surface that SDL made.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Copies any surface into a picture, converting it to straight RGBA first.
std::optional<Image> FromSurface(SDL_Surface* decoded) {
    if (!decoded) return std::nullopt;
    // Takes ownership at once, so the returns below free the surface.
    Surface owned(decoded);
    if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > Image::maxSide || decoded->h > Image::maxSide)
        return std::nullopt;
    // Bytes R, G, B, A in memory, as the SVG decoder already gives them.
    Surface converted;
    // A colour key forces a conversion even in the right format, so that the key colour becomes
    // transparency in the alpha channel.
    if (decoded->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_HasColorKey(decoded)) {
        converted.reset(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0));
        if (!converted) return std::nullopt;
    }
    SDL_Surface* const rgba = converted ? converted.get() : decoded;
    Image image({rgba->w, rgba->h});
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may be larger than the width times 4, while Image packs
        // its rows without gaps.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        std::copy_n(row, size_t(rgba->w) * 4, reinterpret_cast<uint8_t*>(&image.At(0, y)));
    }
    SDL_UnlockSurface(rgba);
    return image;
}

}  // namespace

// FromSurface copies four bytes for each Pixel, and EncodePng hands the pixels to SDL as 32-bit
// ones.
static_assert(sizeof(Pixel) == 4);

Pixel Pixel::From(Color color) {
    // Clamping comes first, so 1.2 gives 255 instead of wrapping round; 0.5 becomes 127.5 and
    // rounds to 128.
    auto byte = [](float channel) { return uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

PixelRect PixelRect::Union(const PixelRect& other) const {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    return {glm::min(min, other.min), glm::max(max, other.max)};
}

PixelRect PixelRect::Intersect(const PixelRect& other) const {
    const PixelRect overlap{glm::max(min, other.min), glm::min(max, other.max)};
    // Rectangles that do not meet give a max below the min: columns 0 to 4 and 6 to 9 give min 6,
    // max 4. Returning the default instead makes such results compare equal.
    return overlap.IsEmpty() ? PixelRect{} : overlap;
}

// A negative side counts as 0. The pixel count uses the clamped size, so size must stay declared
// before pixels.
Image::Image(IVec2 imageSize, Pixel fill)
    : size(glm::max(imageSize, IVec2{0})), pixels(size_t(size.x) * size_t(size.y), fill) {}

std::optional<Image> Image::FromSvg(std::string_view svg, IVec2 fit) {
    if (svg.empty()) return std::nullopt;
    // The decoder reads from a buffer that it may scribble on, and wants it to end in a zero.
    std::string copy(svg);
    SDL_RWops* stream = SDL_RWFromConstMem(copy.c_str(), int(copy.size() + 1));
    if (!stream) return std::nullopt;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, std::max(fit.x, 0), std::max(fit.y, 0));
    // The SVG loader leaves the stream open, unlike the call in Decode, whose argument 1 makes it
    // close the stream itself.
    SDL_RWclose(stream);
    return FromSurface(surface);
}

std::optional<Image> Image::Decode(std::string_view bytes) {
    if (bytes.size() < 8) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!stream) return std::nullopt;
    // The leading bytes decide the type; what is not PNG must begin like a JPEG or is turned away.
    const char* type = bytes.starts_with("\x89PNG") ? "PNG" : "JPG";
    if (type[0] == 'J' && !bytes.starts_with("\xff\xd8")) {
        SDL_RWclose(stream);
        return std::nullopt;
    }
    SDL_Surface* surface = IMG_LoadTyped_RW(stream, 1, type);
    return FromSurface(surface);
}

std::string Image::EncodePng() const {
    if (IsEmpty()) return {};
    // The surface borrows the picture's pixels without copying them, and freeing it leaves them
    // alone.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), size.x, size.y, 32,
                                                           size.x * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!view) return {};
    Surface owned(view);
    std::string bytes;
    // A growing memory stream: SDL has none, so this one keeps the written bytes in a string.
    SDL_RWops* stream = SDL_AllocRW();
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t item, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), item * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    // The 1 closes the stream after saving, which runs the close function above and frees it.
    if (IMG_SavePNG_RW(view, stream, 1) != 0) return {};
    return bytes;
}

void Image::Paste(const Image& source, IVec2 corner) {
    const IVec2 from = glm::max(corner, IVec2{0});
    const IVec2 to = glm::min(corner + source.Size(), size);
    // Without overlap in x the copy length would be zero or negative; in y the loop simply does
    // not run.
    if (to.x <= from.x) return;
    for (int y = from.y; y < to.y; ++y) {
        const Pixel* row = source.pixels.data() + size_t(y - corner.y) * source.size.x + (from.x - corner.x);
        std::copy(row, row + (to.x - from.x), &At(from.x, y));
    }
}

}  // namespace ink
