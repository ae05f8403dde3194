/*
 * Renders characters with FreeType and packs them as distance fields into one atlas texture. The
 * constructor opens the faces and takes their metrics, and glyphs follow on demand: GlyphOf looks
 * in the cache, and on a miss Rasterise renders the character, has Place find room and writes the
 * field into the atlas. A placed cell keeps its pixel position when the atlas grows, so cached
 * glyphs stay valid, but its texture coordinates change with the height.
 */
#include "engine/text/Fonts.h"

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/image/Texture.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "engine/text/DistanceField.h"

namespace ink {

namespace {

// The order matters: a Typeface value is the index into this list and into the arrays sized by it.
constexpr std::array faceFiles{"Inter-Regular.otf", "Inter-SemiBold.otf", "Inter-ExtraBold.otf",
                               "DSEG7Classic-Bold.ttf", "MaterialIcons-Regular.ttf"};
constexpr int atlasWidth = 1024;
constexpr int cellPadding = 1;  // clear pixels between cells, so that filtering takes nothing from a neighbour

}  // namespace

struct Fonts::Faces {
    FT_Library library = nullptr;
    std::array<FT_Face, faceFiles.size()> faces{};
    std::array<FaceMetrics, faceFiles.size()> metrics{};
    // A map keeps its elements in place, so references handed out by GlyphOf survive later
    // insertions.
    std::map<std::pair<Typeface, char32_t>, Glyph> glyphs;
    std::map<std::string, char32_t, std::less<>> iconCodes;
    std::unique_ptr<Texture> atlas;
    IVec2 shelf{0, 0};  // where the next cell goes
    // The tallest cell on the current shelf, padding included, which is how far down the next
    // shelf starts.
    int shelfHeight = 0;

    // Faces go before the library that owns them. The null checks cover a constructor that threw
    // halfway.
    ~Faces() {
        for (FT_Face face : faces) {
            if (face) FT_Done_Face(face);
        }
        if (library) FT_Done_FreeType(library);
    }

    /// Finds room for a cell, growing the atlas downwards when it is full.
    IVec2 Place(IVec2 size) {
        // Cells fill a shelf from left to right. With 1000 pixels used, a cell 40 wide would end
        // at 1040, past 1024, so it opens a new shelf below.
        if (shelf.x + size.x > atlasWidth) {
            shelf = {0, shelf.y + shelfHeight};
            shelfHeight = 0;
        }
        const IVec2 corner = shelf;
        shelf.x += size.x + cellPadding;
        shelfHeight = std::max(shelfHeight, size.y + cellPadding);
        const Image& current = atlas->Pixels();
        if (corner.y + size.y > current.Height()) {
            int height = current.Height();
            while (corner.y + size.y > height) height *= 2;
            if (height > Image::maxSide) throw std::runtime_error("the glyph atlas is full");
            Image grown({atlasWidth, height}, Pixel{255, 255, 255, 0});
            // The old content stays in the top left corner, which keeps the cells of earlier
            // glyphs right.
            grown.Paste(current, {0, 0});
            atlas->Edit() = std::move(grown);
        }
        return corner;
    }

    Glyph Rasterise(Typeface typeface, char32_t code) {
        FT_Face face = faces[size_t(typeface)];
        FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 is FreeType's answer for a character that the face lacks. If the regular face
        // lacks it as well, its own glyph 0 is drawn.
        if (index == 0 && typeface != Typeface::Regular) {
            face = faces[size_t(Typeface::Regular)];
            index = FT_Get_Char_Index(face, code);
        }
        Glyph glyph;
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) {
            // A glyph that fails to load or render is blank with no advance. GlyphOf caches it
            // like any other, so it is not tried again.
            return glyph;
        }
        const FT_GlyphSlot slot = face->glyph;
        // FreeType gives the advance in 64ths of a pixel: 1536 is 24 pixels, or half an em of 48.
        glyph.advance = float(slot->advance.x) / 64.0f / atlasEm;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int width = int(bitmap.width), height = int(bitmap.rows);
        // A space ends here, with its advance but no cell.
        if (width == 0 || height == 0) return glyph;

        std::vector<float> coverage(size_t(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Rows are `pitch` bytes apart, which can be more than the width.
                coverage[size_t(y) * width + x] = bitmap.buffer[y * bitmap.pitch + x] / 255.0f;
            }
        }
        const std::vector<float> field = DistanceField(coverage, width, height, spread);
        const IVec2 size{width + 2 * spread, height + 2 * spread};
        const IVec2 corner = Place(size);
        // Taken after Place, which may have put a larger image into the texture.
        Image& pixels = atlas->Edit();
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                // Maps distances of -6 to 6 pixels onto 0 to 1, with the outline at 0.5. A
                // distance of 3 inside gives 0.75, stored as 191. DrawText relies on this scale to
                // get the coverage back.
                const float share = Clamp01(0.5f + field[size_t(y) * size.x + x] / (2.0f * spread));
                pixels.At(corner.x + x, corner.y + y).a = uint8_t(std::lround(share * 255));
            }
        }
        glyph.cell = {Vec2(corner), Vec2(corner + size)};
        // FreeType measures the bitmap's top upwards from the baseline while y runs down here,
        // hence the sign. With left 2 and top 34, the cell starts at (-4, -40) from the pen.
        const Vec2 topLeft{float(slot->bitmap_left - spread), float(-slot->bitmap_top - spread)};
        glyph.quad = {topLeft / float(atlasEm), (topLeft + Vec2(size)) / float(atlasEm)};
        return glyph;
    }
};

// The two instances have separate atlases, so a glyph's cell only fits the atlas of the instance
// that gave it.
Fonts& Fonts::Get() {
    if (World::Exists()) return Service<Fonts>();
    static Fonts outsideAnyWorld;
    return outsideAnyWorld;
}

Fonts::Fonts() : Fonts(SharedDataDir() / "fonts") {}

Fonts::Fonts(const std::filesystem::path& folder) : faces(std::make_unique<Faces>()) {
    if (FT_Init_FreeType(&faces->library) != 0) throw std::runtime_error("FreeType does not start");
    for (size_t i = 0; i < faceFiles.size(); ++i) {
        const std::string file = (folder / faceFiles[i]).string();
        if (FT_New_Face(faces->library, file.c_str(), 0, &faces->faces[i]) != 0) {
            throw std::runtime_error("cannot read the typeface " + file);
        }
        FT_Face face = faces->faces[i];
        // A width of 0 means the same as the height. Rasterise divides by this size to get shares
        // of an em.
        FT_Set_Pixel_Sizes(face, 0, atlasEm);
        const float unitsPerEm = float(face->units_per_EM);
        // FreeType's descender is negative below the baseline: -250 of 1000 units becomes 0.25.
        faces->metrics[i] = {float(face->ascender) / unitsPerEm, float(-face->descender) / unitsPerEm,
                             float(face->height) / unitsPerEm};
    }
    // A file that cannot be opened leaves the icon table empty without an error. Each entry is a
    // name and a hexadecimal code, and the first of two equal names stays.
    std::ifstream icons(folder / "icons.txt");
    std::string name, hex;
    while (icons >> name >> hex) faces->iconCodes.emplace(name, char32_t(std::stoul(hex, nullptr, 16)));
    faces->atlas = std::make_unique<Texture>(Image({atlasWidth, 512}, Pixel{255, 255, 255, 0}));
}

Fonts::~Fonts() = default;

// The key is the face asked for, so a character borrowed from the regular face gets its own entry
// and cell under each face that lacks it.
const Glyph& Fonts::GlyphOf(Typeface face, char32_t code) {
    const auto key = std::pair{face, code};
    if (const auto found = faces->glyphs.find(key); found != faces->glyphs.end()) return found->second;
    return faces->glyphs.emplace(key, faces->Rasterise(face, code)).first->second;
}

const FaceMetrics& Fonts::Metrics(Typeface face) const {
    return faces->metrics[size_t(face)];
}

std::optional<char32_t> Fonts::IconCode(std::string_view name) const {
    const auto found = faces->iconCodes.find(name);
    if (found == faces->iconCodes.end()) return std::nullopt;
    return found->second;
}

const Texture& Fonts::Atlas() const {
    return *faces->atlas;
}

// Ask again after the atlas has grown: a cell edge at row 100 lies at 0.195 of 512 rows but at
// 0.098 of 1024.
Rect Fonts::UvOf(const Glyph& glyph) const {
    const Vec2 size(faces->atlas->Size());
    return {glyph.cell.min / size, glyph.cell.max / size};
}

}  // namespace ink
