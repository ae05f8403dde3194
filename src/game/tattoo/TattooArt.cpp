#include "game/tattoo/TattooArt.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "engine/content/Content.h"
#include "engine/image/Texture.h"

namespace ink::TattooArt {

namespace {

[[maybe_unused]] const bool registered = Texture::AddPartLoader(&LoadPart);

constexpr std::string_view regionPrefix = "region-";
// Coverage from which an edge pixel counts as drawn.
constexpr uint8_t solid = 128;
constexpr uint8_t touched = 24;
constexpr Pixel inside{255, 255, 255, 255};

std::string GroupName(int region) {
    return std::string(regionPrefix) + std::to_string(region);
}

bool HasGroup(std::string_view svg, std::string_view name) {
    return svg.find("<g id=\"" + std::string(name) + "\"") != std::string_view::npos;
}

/// The SVG with every part group but `shown` switched off. Part groups are written `<g id="NAME"`.
std::string Only(std::string_view svg, std::string_view shown) {
    std::string result;
    size_t from = 0;
    for (size_t at = svg.find("<g id=\""); at != std::string_view::npos; at = svg.find("<g id=\"", at + 1)) {
        const size_t nameStart = at + 7;
        const size_t nameEnd = svg.find('"', nameStart);
        if (nameEnd == std::string_view::npos) break;
        const std::string_view name = svg.substr(nameStart, nameEnd - nameStart);
        const bool isPart = name == "outline" || name.starts_with(regionPrefix);
        if (!isPart || name == shown) continue;
        result.append(svg.substr(from, at - from));
        result.append("<g display=\"none\" ");
        from = at + 3;
    }
    result.append(svg.substr(from));
    return result;
}

std::optional<Image> Draw(std::string_view svg, IVec2 size = {0, 0}) {
    std::optional<Image> image = Image::FromSvg(svg, size);
    if (image && image->IsEmpty()) return std::nullopt;
    return image;
}

/// For every pixel the region that owns it, or 0: the topmost region drawn there, unless a line touches it.
std::optional<std::vector<int>> Owners(std::string_view svg, int lowest, IVec2& size) {
    std::optional<Image> outline = Draw(Only(svg, "outline"));
    if (!outline) return std::nullopt;
    size = outline->Size();
    std::vector<int> owner(outline->Pixels().size(), 0);
    const int count = RegionCount(svg);
    for (int region = count; region >= lowest; --region) {
        std::optional<Image> drawn = Draw(Only(svg, GroupName(region)));
        if (!drawn || drawn->Size() != size) return std::nullopt;
        const auto pixels = drawn->Pixels();
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (owner[i] == 0 && pixels[i].a >= solid) owner[i] = region;
        }
    }
    // A line's soft edge belongs to no region either, so that paint needs to reach only up to the line.
    const auto lines = outline->Pixels();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].a >= touched) owner[i] = 0;
    }
    return owner;
}

/// The mask of pixels within `errorMargin` of anything drawn.
std::optional<Image> DesignArea(std::string_view svg) {
    std::optional<Image> whole = Draw(svg);
    if (!whole) return std::nullopt;
    const IVec2 size = whole->Size();
    // A two-pass chamfer distance (3 along an axis, 4 across), in thirds of a pixel.
    constexpr int far = std::numeric_limits<int>::max() / 2;
    std::vector<int> distance(whole->Pixels().size(), far);
    const auto at = [&](int x, int y) -> int& { return distance[size_t(y) * size.x + x]; };
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (whole->At(x, y).a >= touched) at(x, y) = 0;
        }
    }
    const auto relax = [&](int x, int y, int dx, int dy, int cost) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= size.x || ny >= size.y) return;
        at(x, y) = std::min(at(x, y), at(nx, ny) + cost);
    };
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            relax(x, y, -1, 0, 3), relax(x, y, 0, -1, 3), relax(x, y, -1, -1, 4), relax(x, y, 1, -1, 4);
        }
    }
    for (int y = size.y - 1; y >= 0; --y) {
        for (int x = size.x - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 3), relax(x, y, 0, 1, 3), relax(x, y, 1, 1, 4), relax(x, y, -1, 1, 4);
        }
    }
    Image area(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (at(x, y) <= 3 * errorMargin) area.At(x, y) = inside;
        }
    }
    return area;
}

}  // namespace

int RegionCount(std::string_view svg) {
    int count = 0;
    while (HasGroup(svg, GroupName(count + 1))) ++count;
    return count;
}

std::optional<Image> DrawPart(std::string_view svg, std::string_view part) {
    if (part == "outline") {
        if (!HasGroup(svg, "outline")) return std::nullopt;
        return Draw(Only(svg, "outline"));
    }
    if (part == "icon") return Draw(svg, {iconSize, iconSize});
    if (part == "design" || part == "error") {
        std::optional<Image> area = DesignArea(svg);
        if (area && part == "error") {
            for (Pixel& pixel : area->Pixels()) pixel = pixel.a ? Pixel{} : inside;
        }
        return area;
    }
    if (part.starts_with(regionPrefix)) {
        int region = 0;
        const std::string_view number = part.substr(regionPrefix.size());
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), region);
        if (error != std::errc{} || end != number.data() + number.size() || region < 1 || region > RegionCount(svg)) {
            return std::nullopt;
        }
        IVec2 size{0};
        const std::optional<std::vector<int>> owners = Owners(svg, region, size);
        if (!owners) return std::nullopt;
        Image mask(size);
        for (size_t i = 0; i < owners->size(); ++i) {
            if ((*owners)[i] == region) mask.Pixels()[i] = inside;
        }
        return mask;
    }
    return std::nullopt;
}

std::unique_ptr<Texture> LoadPart(const std::string& file, const std::string& part) {
    if (!file.starts_with(folder)) return nullptr;
    const std::string svg = Service<Content>().ReadFile(file + ".svg");
    std::optional<Image> image = DrawPart(svg, part);
    if (!image) return nullptr;
    return std::make_unique<Texture>(std::move(*image));
}

}  // namespace ink::TattooArt
