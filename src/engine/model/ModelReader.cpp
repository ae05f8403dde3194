/*
 * Builds a model from JSON in three stages. Define indexes a document's vars, parts and pieces and
 * merges in those of its base. ReadParts then walks the parts recursively, with a Scope that
 * carries vars, style and depth downwards, and gives back pieces that are already coloured, posed
 * and copied. Build at last packs the pictures drawn on the way into one atlas and joins the
 * pieces into meshes. Definitions hold pointers into the parsed documents, so these must outlive
 * the reading, and pictures add up in the reader until Build packs them all.
 */
#include "engine/model/ModelReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "engine/content/Content.h"
#include "engine/image/Texture.h"
#include "engine/model/Model.h"
#include "engine/text/DrawText.h"

namespace ink {

namespace {

constexpr int maxDepth = 16;         // of included models and vars that name vars, to catch loops
constexpr int defaultSides = 12;     // round every lathe-like shape
constexpr int defaultPixels = 256;   // on the longer side of a picture
constexpr int atlasPadding = 4;      // pixels repeated round each picture, so that smaller mipmaps bleed less
constexpr float defaultCrease = 50;  // degrees

// A part's shape is found by these keys. A new one needs a row in `shapeOptions` as well, because
// ReadPart looks it up there with at(), which throws for a missing key.
const std::set<std::string, std::less<>> shapeKeys{"box",     "lathe", "cylinder", "sphere", "capsule", "torus", "tube",
                                                   "extrude", "plane", "decal",    "label",  "parts",   "model"};
const std::set<std::string, std::less<>> anyPartKeys{"at",     "turn",  "scale", "on",   "repeat",  "places", "ring",
                                                     "mirror", "color", "shade", "glow", "texture", "tile",   "slot"};
const std::set<std::string, std::less<>> faceKeys{"front", "back", "left", "right", "top"};

/// The options that each shape takes besides its own key and the keys of any part.
const std::map<std::string, std::set<std::string, std::less<>>, std::less<>> shapeOptions{
    {"box", {"bevel", "round", "taper", "front", "back", "left", "right", "top"}},
    {"lathe", {"sides", "arc", "crease"}},
    {"cylinder", {"sides", "arc", "crease", "bevel"}},
    {"sphere", {"sides", "arc", "crease"}},
    {"capsule", {"sides", "arc", "crease"}},
    {"torus", {"sides", "arc", "crease"}},
    {"tube", {"radius", "sides", "smooth"}},
    {"extrude", {"depth", "bevel", "crease"}},
    {"plane", {"picture"}},
    {"decal", {"picture"}},
    {"label", {"picture", "arc", "sides"}},
    {"parts", {}},
    {"model", {"vars"}},
};

Mat4 Translation(Vec3 offset) {
    return glm::translate(Mat4{1}, offset);
}

/// Moves a piece by a matrix; a mirror turns the triangles round and flips the picture back so that it still reads.
void Move(shapes::Surface& surface, const Mat4& matrix, bool hasPicture, Vec3 mirrored = Vec3{1}) {
    // Normals need the inverse transpose, or an uneven scale would tilt them. Stretch x by 2 and a
    // slope along (1, -1, 0) runs along (2, -1, 0); its normal (1, 1, 0) becomes (0.5, 1, 0),
    // which is still square to it.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (Vertex& vertex : surface.vertices) {
        vertex.position = Vec3(matrix * Vec4(vertex.position, 1));
        vertex.normal = Normalized(normals * vertex.normal);
    }
    // A negative determinant turns the shape inside out. Exchanging two corners of each triangle,
    // (0, 1, 2) to (0, 2, 1), makes its front point outwards again.
    if (glm::determinant(glm::mat3(matrix)) < 0)
        for (size_t i = 0; i + 2 < surface.indices.size(); i += 3)
            std::swap(surface.indices[i + 1], surface.indices[i + 2]);
    // Two mirrors make a turn, which leaves a picture as it is. One mirror in x or z makes it read backwards, and one
    // in y turns it upside down: flip it back along that direction.
    const bool mirror = mirrored.x * mirrored.y * mirrored.z < 0;
    if (!hasPicture || !mirror) return;
    // Mirrored in x, y and z at once, the x and z flips together make a half turn, so the one in y
    // is left and v alone is flipped.
    const bool flipV = mirrored.y < 0, flipU = !flipV;
    for (Vertex& vertex : surface.vertices) {
        if (flipU) vertex.uv.x = 1 - vertex.uv.x;
        if (flipV) vertex.uv.y = 1 - vertex.uv.y;
    }
}

float LowestY(const auto& pieces) {
    float lowest = INFINITY;
    for (const auto& piece : pieces)
        for (const Vertex& vertex : piece.surface.vertices) lowest = std::min(lowest, vertex.position.y);
    // Without a vertex the search stays at infinity, which would ruin the translation that Pose
    // makes from it, so 0 stands in.
    return std::isfinite(lowest) ? lowest : 0.0f;
}

std::array<uint8_t, 4> Bytes(Color color) {
    const Pixel pixel = Pixel::From(color);
    return {pixel.r, pixel.g, pixel.b, pixel.a};
}

/// Lays `top` over `bottom`, both with straight alpha. Where the top is opaque or the bottom clear, that is the top's
/// own pixel, as the sums below give it.
void Blend(Image& bottom, const Image& top, IVec2 corner) {
    for (int y = 0; y < top.Height(); ++y)
        for (int x = 0; x < top.Width(); ++x) {
            const IVec2 at = corner + IVec2{x, y};
            // The top image may hang over the edges of the bottom one; what lies outside is
            // dropped.
            if (at.x < 0 || at.y < 0 || at.x >= bottom.Width() || at.y >= bottom.Height()) continue;
            const Pixel topPixel = top.At(x, y);
            if (topPixel.a == 0) continue;
            Pixel& bottomPixel = bottom.At(at.x, at.y);
            // With this case and the clear top handled, both alphas are above 0 below, so the
            // division by `alpha` is sound.
            if (topPixel.a == 255 || bottomPixel.a == 0) {
                bottomPixel = topPixel;
                continue;
            }
            const Color over = topPixel.ToColor();
            const Color under = bottomPixel.ToColor();
            // Half opaque over half opaque gives 0.5 + 0.5 * 0.5 = 0.75. The colour then is two
            // thirds of the top and one third of the bottom.
            const float alpha = over.a + under.a * (1 - over.a);
            Color mixed = (over * over.a + under * (under.a * (1 - over.a))) * (1 / alpha);
            mixed.a = alpha;
            bottomPixel = Pixel::From(mixed);
        }
}

std::string Hex(Color color) {
    const Pixel p = Pixel::From(color);  // SVG colours have no alpha; shapes give theirs with fill-opacity
    return fmt::format("#{:02x}{:02x}{:02x}", p.r, p.g, p.b);
}

std::string FormatNumber(double number) {
    // Gives the shortest text that reads back as the same number, with a point for the decimals
    // whatever the locale, as SVG expects.
    return fmt::format("{}", number);
}

}  // namespace

ModelReader::ModelReader() = default;
ModelReader::~ModelReader() = default;

std::unique_ptr<Model> ModelReader::Read(const std::string& path) {
    const size_t hash = path.find('#');
    // Without a # the position is npos, and substr then takes the whole path. "models/bed#" ends
    // in an empty piece name, which ReadRoot treats like no name at all.
    const std::string file = path.substr(0, hash);
    const Definition& definition = Define(file, 0);
    return Build(ReadRoot(definition, hash == std::string::npos ? "" : path.substr(hash + 1)));
}

std::unique_ptr<Model> ModelReader::ReadText(std::string_view json) {
    // The parsed text stays in the reader, because the definition made from it keeps pointers to
    // its values instead of copies.
    text = std::make_unique<ContentValue>(ContentValue::Parse(json, "model text"));
    return Build(ReadRoot(Define(*text, "model text", 0), ""));
}

const ModelReader::Definition& ModelReader::Define(const std::string& file, int depth) {
    // A definition is stored once it is complete, so a file that extends itself through its base
    // is not found here and goes one level deeper each time, until the depth check stops it.
    // Models that include themselves do find their definition, and ReadModel counts the depth for
    // those.
    if (auto found = definitions.find(file); found != definitions.end()) return *found->second;
    if (depth > maxDepth) throw ContentError(file + ".json: models include or extend each other in a loop");
    return Define(Service<Content>().ReadJson(file), file, depth);
}

const ModelReader::Definition& ModelReader::Define(const ContentValue& document, const std::string& file, int depth) {
    auto definition = std::make_unique<Definition>();
    definition->file = file;
    if (!document.IsObject()) document.Fail("a model is an object with \"parts\"");
    // The base is merged first, wherever its key stands in the document. The file's own vars and
    // pieces then replace those of the same name, while its parts are added after the base's.
    if (const ContentValue* base = document.Find("base")) {
        const Definition* from = nullptr;
        try {
            from = &Define(base->AsString(), depth + 1);
        } catch (const ContentError& error) {
            // Failing again at this value makes the error point to the place that named the base,
            // with the inner message kept.
            base->Fail(error.what());
        }
        definition->vars = from->vars;
        definition->parts = from->parts;
        definition->pieces = from->pieces;
    }
    for (const ContentValue& member : document.Members()) {
        const std::string& key = member.Key();
        if (key == "base") continue;
        if (key == "vars") {
            for (const ContentValue& var : member.Members()) definition->vars[var.Key()] = &var;
        } else if (key == "parts") {
            member.Items();  // must be a list
            definition->parts.push_back(&member);
        } else if (key == "pieces") {
            for (const ContentValue& piece : member.Members()) {
                // Called for its check alone: a piece that is not a list fails here, even if no
                // part ever uses it.
                piece.Items();
                definition->pieces[piece.Key()] = &piece;
            }
        } else {
            member.Fail("unknown key of a model (vars, parts, pieces, base)");
        }
    }
    // What came from the base counts too, so a file that only changes vars of its base is a full
    // model.
    if (definition->parts.empty() && definition->pieces.empty()) document.Fail("a model needs \"parts\" or \"pieces\"");
    // The map holds owning pointers, so a reference given out earlier stays good when more files
    // are added.
    auto& stored = definitions[file];
    stored = std::move(definition);
    return *stored;
}

std::vector<ModelReader::Piece> ModelReader::ReadRoot(const Definition& definition, const std::string& piece) {
    Scope scope;
    scope.definition = &definition;
    scope.vars = definition.vars;
    std::vector<Piece> pieces;
    // A named piece is read on its own, without the parts of the file, but with the file's vars.
    if (!piece.empty()) {
        auto found = definition.pieces.find(piece);
        if (found == definition.pieces.end())
            throw ContentError(fmt::format("{}.json: pieces: no piece named \"{}\"", definition.file, piece));
        return ReadParts(*found->second, scope);
    }
    if (definition.parts.empty())
        throw ContentError(definition.file + ".json: parts: this model has only pieces; load one as \"" +
                           definition.file + "#name\"");
    // The lists come from the furthest base first and the file itself last, and the pieces keep
    // that order.
    for (const ContentValue* list : definition.parts) {
        std::vector<Piece> more = ReadParts(*list, scope);
        std::move(more.begin(), more.end(), std::back_inserter(pieces));
    }
    return pieces;
}

std::vector<ModelReader::Piece> ModelReader::ReadParts(const ContentValue& given, const Scope& scope) {
    // The list itself may be a var, so that whoever includes a model can hand it a set of parts.
    const ContentValue& list = Resolve(given, scope);
    std::vector<Piece> pieces;
    for (const ContentValue& part : list.Items()) {
        std::vector<Piece> more = ReadPart(part, scope);
        std::move(more.begin(), more.end(), std::back_inserter(pieces));
    }
    return pieces;
}

// Reads one part in a fixed order: find its shape, refuse keys that the shape does not know,
// settle the style, make the pieces, then pose and copy them. Nested parts and included models
// come back through here by way of ReadParts.
std::vector<ModelReader::Piece> ModelReader::ReadPart(const ContentValue& given, const Scope& outer) {
    const ContentValue& part = Resolve(given, outer);
    if (!part.IsObject()) part.Fail("a part is an object with a shape");
    std::string shape;
    for (const ContentValue& member : part.Members()) {
        if (!shapeKeys.contains(member.Key())) continue;
        if (!shape.empty()) member.Fail(fmt::format("a part has one shape, and this one has {} too", shape));
        shape = member.Key();
    }
    if (shape.empty())
        part.Fail(
            "a part needs a shape: box, lathe, cylinder, sphere, capsule, torus, tube, extrude, plane, decal, "
            "label, parts or model");
    const auto& options = shapeOptions.at(shape);
    // A misspelt key fails here instead of being passed over, and so does an option that belongs
    // to another shape, such as "bevel" on a sphere.
    for (const ContentValue& member : part.Members())
        if (member.Key() != shape && !anyPartKeys.contains(member.Key()) && !options.contains(member.Key()))
            member.Fail(fmt::format("unknown key for a {}", shape));

    // A copy, so that the style set below reaches this part and what is nested in it, but not the
    // parts beside it.
    Scope scope = outer;
    scope.style = ReadStyle(part, outer);
    std::vector<Piece> pieces;
    if (shape == "parts")
        pieces = ReadParts(part.At("parts"), scope);
    else if (shape == "model")
        pieces = ReadModel(part, scope);
    else
        pieces = ReadShape(part, shape, scope);
    // Posing comes before copying, so copies are spread in the space around the part, not in its
    // own. A box with "at" [1, 0, 0] and a "ring" of 4 gives four boxes, each 1 away from the y
    // axis.
    Pose(part, scope, pieces);
    Copy(part, scope, pieces);
    return pieces;
}

ModelReader::Style ModelReader::ReadStyle(const ContentValue& part, const Scope& scope) {
    // Starts from the style of the enclosing part, so a key that is not given here keeps the outer
    // value.
    Style style = scope.style;
    if (const ContentValue* given = part.Find("color")) {
        const ContentValue& color = Resolve(*given, scope);
        if (color.IsList()) {
            const auto items = color.Items();
            if (items.size() != 2) color.Fail("a gradient is [bottom, top]");
            style.bottom = ColorOf(items[0], scope);
            style.top = ColorOf(items[1], scope);
        } else {
            // A single colour is a gradient with two equal ends, which spares the shapes a second
            // case.
            style.bottom = style.top = ColorOf(color, scope);
        }
    }
    if (const ContentValue* shade = part.Find("shade")) style.shade = std::clamp(Number(*shade, scope), 0.0f, 1.0f);
    if (const ContentValue* glow = part.Find("glow")) style.glow = std::clamp(Number(*glow, scope), 0.0f, 1.0f);
    if (const ContentValue* texture = part.Find("texture")) style.texture = Text(*texture, scope);
    if (const ContentValue* tile = part.Find("tile")) {
        style.tile = Number(*tile, scope);
        // Build divides positions by the tile, so 0 must not get through.
        if (!(style.tile > 0)) tile->Fail("a tile is longer than 0 metres");
    }
    if (const ContentValue* slot = part.Find("slot")) style.slot = Text(*slot, scope);
    return style;
}

// Makes the pieces of one basic shape in its own space. The first half turns the options into
// surfaces, the second gives each surface its picture or its vertex colours. Numbers are read
// through Resolve, so a var can stand for any of them.
std::vector<ModelReader::Piece> ModelReader::ReadShape(const ContentValue& part, const std::string& shape,
                                                       const Scope& scope) {
    const ContentValue& value = Resolve(part.At(shape), scope);
    auto option = [&](std::string_view key, float fallback) {
        const ContentValue* given = part.Find(key);
        return given ? Number(*given, scope) : fallback;
    };
    auto sides = [&](int fallback) {
        const ContentValue* given = part.Find("sides");
        return given ? Count(*given, scope, 3) : fallback;
    };
    auto positive = [&](float number, const ContentValue& where) {
        if (!(number > 0)) where.Fail(fmt::format("{}: sizes must be above 0", shape));
        return number;
    };
    // [radius, h] or [bottom, h, top], where the top alone may be 0.
    auto radii = [&](const ContentValue& sizes) {
        const auto items = sizes.Items();
        // Two numbers use the first radius at both ends: [0.2, 0.5] becomes 0.2, 0.5, 0.2. With
        // three, one radius may be 0, at either end, which gives a cone.
        if (items.size() != 2 && items.size() != 3) sizes.Fail("expected [radius, height] or [bottom, height, top]");
        std::array<float, 3> r{Number(items[0], scope), Number(items[1], scope),
                               Number(items[items.size() == 3 ? 2 : 0], scope)};
        positive(r[1], sizes);
        if (r[0] < 0 || r[2] < 0 || r[0] + r[2] <= 0) sizes.Fail("the radii must be 0 or more, and not both 0");
        return r;
    };
    // At least 1 degree, so that the label's share further down can divide by it.
    const float arc = std::clamp(option("arc", 360), 1.0f, 360.0f);
    const float crease = option("crease", defaultCrease);

    std::vector<shapes::Surface> surfaces;
    if (shape == "box") {
        Vec3 low, high;
        // The first item tells the two forms apart: [[0, 0, 0], [1, 2, 1]] gives two corners,
        // while [1, 2, 1] is a size centred on the origin. A single number makes a cube.
        if (value.IsList() && !value.Items().empty() && Resolve(value.Items()[0], scope).IsList()) {
            const auto corners = value.Items();
            if (corners.size() != 2) value.Fail("expected [w, h, d] or two corners");
            const Vec3 a = Vector(corners[0], scope), b = Vector(corners[1], scope);
            // Sorting each axis lets the corners be given in any order.
            low = glm::min(a, b);
            high = glm::max(a, b);
        } else {
            const Vec3 size = Vector(value, scope, true);
            low = -size * 0.5f;
            high = size * 0.5f;
        }
        if (!(glm::all(glm::greaterThan(high - low, Vec3{0})))) value.Fail("a box needs a size above 0 on every axis");
        float inset;
        // "round" wins over "bevel" when both are given. Either way `inset` passes the size of the
        // edge on to the faces with pictures.
        if (const ContentValue* round = part.Find("round")) {
            const float radius = Number(*round, scope);
            surfaces.push_back(shapes::RoundBox(low, high, radius));
            inset = radius;
        } else {
            const float bevel = std::max(0.0f, option("bevel", 0.01f));
            surfaces.push_back(shapes::Box(low, high, bevel));
            // Held to a quarter of the shortest side: a box 0.02 thick with a bevel of 0.01 gets
            // an inset of 0.005.
            inset = std::min(bevel, std::min({high.x - low.x, high.y - low.y, high.z - low.z}) * 0.25f);
        }
        // Goes through the set of names rather than the part's members, so the faces are made in
        // the same order however the file lists them.
        for (const std::string& face : faceKeys)
            if (part.Find(face)) {
                surfaces.push_back(shapes::BoxFace(low, high, inset, face));
            }
        // Comes after the faces, so that they lean together with the sides of the box. A single
        // number tapers both axes alike.
        if (const ContentValue* taper = part.Find("taper")) {
            const ContentValue& given = Resolve(*taper, scope);
            const std::vector<float> top = Numbers(given, scope, 2, true);
            if (top[0] < 0 || top[1] < 0) given.Fail("a taper is 0 or more");
            shapes::Taper(surfaces, {top[0], top[1]});
        }
    } else if (shape == "lathe") {
        shapes::Profile profile;
        for (const ContentValue& point : value.Items()) {
            const std::vector<float> p = Numbers(point, scope, 2);
            // A radius of 0 is allowed, since a profile may start or end on the axis.
            if (p[0] < 0) point.Fail("a lathe's radius is 0 or more");
            profile.points.emplace_back(p[0], p[1]);
        }
        if (profile.points.size() < 2) value.Fail("a lathe needs two points or more");
        surfaces.push_back(shapes::Lathe(profile, sides(defaultSides), arc, crease));
    } else if (shape == "cylinder") {
        const auto r = radii(value);
        surfaces.push_back(shapes::Lathe(shapes::CylinderProfile(r[0], r[1], r[2], std::max(0.0f, option("bevel", 0))),
                                         sides(defaultSides), arc, crease));
    } else if (shape == "sphere") {
        const Vec3 size = Vector(value, scope, true);
        if (!glm::all(glm::greaterThan(size, Vec3{0}))) value.Fail("a sphere's radius is above 0");
        shapes::Surface sphere = shapes::Lathe(shapes::SphereProfile(6), sides(defaultSides), arc, crease);
        // The numbers are radii. Three different ones make an ellipsoid, and Move corrects the
        // normals for the uneven scale.
        Move(sphere, glm::scale(Mat4{1}, size), false);
        surfaces.push_back(std::move(sphere));
    } else if (shape == "capsule") {
        const auto r = radii(value);
        // The small allowance is for rounding, so that a height equal to the two radii passes.
        if (r[0] + r[2] > r[1] + 1e-6f)
            value.Fail("a capsule's height includes both ends, so it is at least their sum");
        surfaces.push_back(
            shapes::Lathe(shapes::CapsuleProfile(r[0], r[1], r[2], 6), sides(defaultSides), arc, crease));
    } else if (shape == "torus") {
        const std::vector<float> r = Numbers(value, scope, 2);
        positive(r[0], value);
        positive(r[1], value);
        surfaces.push_back(shapes::Lathe(shapes::TorusProfile(r[0], r[1], 6), sides(defaultSides), arc, crease));
    } else if (shape == "tube") {
        std::vector<Vec3> points;
        for (const ContentValue& point : value.Items()) points.push_back(Vector(point, scope));
        if (points.size() < 2) value.Fail("a tube needs two points or more");
        const float radius = positive(option("radius", 0.01f), part);
        const ContentValue* smooth = part.Find("smooth");
        surfaces.push_back(shapes::Tube(points, radius, sides(6), smooth ? Count(*smooth, scope, 0) : 0));
    } else if (shape == "extrude") {
        std::vector<Vec2> outline;
        for (const ContentValue& point : value.Items()) {
            const std::vector<float> p = Numbers(point, scope, 2);
            outline.emplace_back(p[0], p[1]);
        }
        const float depth = positive(option("depth", 0.02f), part);
        std::optional<shapes::Surface> solid =
            shapes::Extrude(outline, depth, std::max(0.0f, option("bevel", 0)), crease);
        // Extrude gives nothing for an outline that it cannot fill, and that is reported at the
        // outline.
        if (!solid) value.Fail("an outline needs three points or more, some area, and no edges that cross");
        surfaces.push_back(std::move(*solid));
    } else if (shape == "plane" || shape == "decal") {
        const std::vector<float> size = Numbers(value, scope, 2);
        positive(size[0], value);
        positive(size[1], value);
        surfaces.push_back(shape == "plane" ? shapes::Plane({size[0], size[1]}) : shapes::Decal({size[0], size[1]}));
        // `picture` holds the name of the part's key that describes the drawing; the loop below
        // looks it up in the part. A plane or decal without one is coloured like other shapes.
        if (part.Find("picture")) surfaces.back().picture = "picture";
    } else if (shape == "label") {
        const auto r = radii(value);
        surfaces.push_back(shapes::Label(r[0], r[1], r[2], arc, sides(defaultSides)));
        surfaces.back().picture = "picture";
        if (!part.Find("picture")) part.Fail("a label needs a \"picture\"");
    }

    // Colours follow the shape's own height, so that a gradient or the shade turns with it.
    float low = INFINITY, high = -INFINITY;
    for (const shapes::Surface& surface : surfaces)
        for (const Vertex& vertex : surface.vertices) {
            low = std::min(low, vertex.position.y);
            high = std::max(high, vertex.position.y);
        }
    const Style& style = scope.style;
    std::vector<Piece> pieces;
    for (shapes::Surface& surface : surfaces) {
        Piece piece;
        piece.texture = style.texture;
        piece.tile = style.tile;
        piece.slot = style.slot;
        if (!surface.picture.empty()) {
            // Half of a label that goes all the way round faces the viewer.
            const float facing = shape == "label" ? std::min(1.0f, 180.0f / arc) : 1.0f;
            piece.picture = DrawPicture(part.At(surface.picture), scope, surface.pictureSize, facing);
            piece.transparent = pictures[size_t(piece.picture)].clear;
            // Build would prefer a texture over the picture, so one inherited from an enclosing
            // part has to go.
            piece.texture.clear();
        } else {
            // One see-through end of the gradient is enough to have the whole surface blended.
            piece.transparent = style.bottom.a < 1 || style.top.a < 1;
        }
        for (Vertex& vertex : surface.vertices) {
            // Runs from 0 at the bottom to 1 at the top. A flat shape has no height to divide by
            // and takes 1, which is the top colour without shade.
            const float t = high > low ? (vertex.position.y - low) / (high - low) : 1.0f;
            // Vertex colours multiply the texture, so a surface with a picture is not tinted by
            // the style.
            if (piece.picture < 0) {
                Color color = Lerp(style.bottom, style.top, t);
                // Shade darkens towards the bottom: with 0.4, the light is 0.6 at the bottom, 0.8
                // half way up and 1 at the top. Alpha is left out of it.
                const float light = 1 - style.shade * (1 - t);
                color = {color.r * light, color.g * light, color.b * light, color.a};
                vertex.color = Bytes(color);
            }
            vertex.glow = style.glow;
        }
        piece.surface = std::move(surface);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Reads another model in place of a shape. "models/bed" takes all of a file's parts,
// "models/bed#pillow" one piece of it, and "#pillow" a piece of the present file.
std::vector<ModelReader::Piece> ModelReader::ReadModel(const ContentValue& part, const Scope& scope) {
    const ContentValue& pathValue = Resolve(part.At("model"), scope);
    const std::string& path = pathValue.AsString();
    // Pieces that name each other, and files whose definition is already stored, do not go deeper
    // in Define, so their loops are caught by this count.
    if (scope.depth >= maxDepth) pathValue.Fail("models include each other in a loop");
    const size_t hash = path.find('#');
    const std::string file = path.substr(0, hash), pieceName = hash == std::string::npos ? "" : path.substr(hash + 1);
    const Definition* definition = scope.definition;
    if (!file.empty()) {
        try {
            definition = &Define(file, scope.depth + 1);
        } catch (const ContentError& error) {
            pathValue.Fail(error.what());
        }
    }
    Scope inner;
    inner.definition = definition;
    // The style goes along, so an included model takes the colour of this part wherever its own
    // parts set none.
    inner.style = scope.style;
    inner.depth = scope.depth + 1;
    // A piece of the same file shares its vars; another file starts from its own.
    inner.vars = file.empty() ? scope.vars : definition->vars;
    // The values are resolved in the outer scope before they are stored. So {"wood": "$wood"}
    // hands on the caller's wood; stored unresolved, it would name itself in a loop.
    if (const ContentValue* vars = part.Find("vars"))
        for (const ContentValue& var : Resolve(*vars, scope).Members()) inner.vars[var.Key()] = &Resolve(var, scope);
    std::vector<Piece> pieces;
    if (!pieceName.empty()) {
        auto found = definition->pieces.find(pieceName);
        if (found == definition->pieces.end()) pathValue.Fail(fmt::format("no piece named \"{}\"", pieceName));
        return ReadParts(*found->second, inner);
    }
    if (definition->parts.empty()) pathValue.Fail("that model has only pieces; name one after a #");
    for (const ContentValue* list : definition->parts) {
        std::vector<Piece> more = ReadParts(*list, inner);
        std::move(more.begin(), more.end(), std::back_inserter(pieces));
    }
    return pieces;
}

// Places the pieces of a part. Each step is multiplied in from the left, so scale acts first, then
// turn, then "at": with a scale of 2 and "at" [1, 0, 0], the point (1, 0, 0) goes to (2, 0, 0) and
// on to (3, 0, 0).
void ModelReader::Pose(const ContentValue& part, const Scope& scope, std::vector<Piece>& pieces) {
    Mat4 pose{1};
    Vec3 mirrored{1};
    if (const ContentValue* scale = part.Find("scale")) {
        const Vec3 factor = Vector(*scale, scope, true);
        pose = glm::scale(Mat4{1}, factor) * pose;
        // Keeps just the signs, so that Move can tell which axes are mirrored and set pictures
        // right again.
        mirrored = glm::sign(factor);
    }
    if (const ContentValue* turn = part.Find("turn")) {
        const ContentValue& angles = Resolve(*turn, scope);
        // A single number turns the part about the vertical axis.
        const Vec3 euler = angles.IsList() ? Vector(angles, scope) : Vec3{0, Number(angles, scope), 0};
        pose = glm::mat4_cast(FromEuler(euler)) * pose;
    }
    const ContentValue* at = part.Find("at");
    const ContentValue* on = part.Find("on");
    if (at && on) on->Fail("give \"at\" or \"on\", not both");
    if (at) pose = Translation(Vector(*at, scope)) * pose;
    if (pose != Mat4{1})
        for (Piece& piece : pieces) Move(piece.surface, pose, piece.picture >= 0, mirrored);
    if (on) {
        const Vec3 bottom = Vector(*on, scope);
        // Measured after scale and turn, so the part stands on its lowest point however it lies. A
        // box 0.4 high round the origin reaches down to -0.2, and "on" [0, 1, 0] lifts it by 1.2.
        // Sideways the point is a plain offset.
        const Mat4 lift = Translation(bottom - Vec3{0, LowestY(pieces), 0});
        for (Piece& piece : pieces) Move(piece.surface, lift, false);
    }
}

// Applies the kinds of copying one after another, each to all that the one before has made: a
// "repeat" of 3 with a "mirror" in x gives 6. The order of the keys in the file makes no
// difference.
void ModelReader::Copy(const ContentValue& part, const Scope& scope, std::vector<Piece>& pieces) {
    auto copies = [&](const std::vector<std::pair<Mat4, Vec3>>& placements) {
        std::vector<Piece> result;
        for (const auto& [matrix, mirrored] : placements)
            for (const Piece& piece : pieces) {
                // The copy keeps the index of its picture, so copies share one place in the atlas.
                Piece copy = piece;
                Move(copy.surface, matrix, copy.picture >= 0, mirrored);
                result.push_back(std::move(copy));
            }
        // The copies replace the originals, so a list of placements needs one that leaves the part
        // in place if the original is to stay. "repeat", "ring" and "mirror" begin with such a
        // one; "places" holds just what is given, and an empty list leaves nothing.
        pieces = std::move(result);
    };
    if (const ContentValue* given = part.Find("repeat")) {
        const ContentValue& repeat = Resolve(*given, scope);
        const auto items = repeat.Items();
        if (items.size() != 2 && items.size() != 4) repeat.Fail("expected [count, [dx, dy, dz]], and a second pair");
        // [3, [1, 0, 0], 2, [0, 0, 2]] gives six copies, with x at 0, 1 and 2 in two rows, with z
        // at 0 and 2.
        const int rows = Count(items[0], scope, 1), columns = items.size() == 4 ? Count(items[2], scope, 1) : 1;
        const Vec3 step = Vector(items[1], scope), across = items.size() == 4 ? Vector(items[3], scope) : Vec3{0};
        std::vector<std::pair<Mat4, Vec3>> placements;
        for (int j = 0; j < columns; ++j)
            for (int i = 0; i < rows; ++i)
                placements.push_back({Translation(step * float(i) + across * float(j)), Vec3{1}});
        copies(placements);
    }
    if (const ContentValue* given = part.Find("places")) {
        std::vector<std::pair<Mat4, Vec3>> placements;
        for (const ContentValue& item : Resolve(*given, scope).Items()) {
            const ContentValue& place = Resolve(item, scope);
            const auto numbers = place.Items();
            if (numbers.size() != 3 && numbers.size() != 4) place.Fail("a place is [x, y, z] or [x, y, z, yaw]");
            const Vec3 position{Number(numbers[0], scope), Number(numbers[1], scope), Number(numbers[2], scope)};
            const float yaw = numbers.size() == 4 ? Number(numbers[3], scope) : 0.0f;
            // The yaw acts first, so a copy turns about the part's origin and is then moved.
            placements.push_back({Translation(position) * glm::mat4_cast(FromEuler({0, yaw, 0})), Vec3{1}});
        }
        copies(placements);
    }
    if (const ContentValue* given = part.Find("ring")) {
        const int count = Count(*given, scope, 1);
        std::vector<std::pair<Mat4, Vec3>> placements;
        placements.reserve(size_t(count));
        // The circle is divided by the count, so 4 gives 0, 90, 180 and 270 degrees, and no copy
        // falls on the first one at 360.
        for (int i = 0; i < count; ++i)
            placements.emplace_back(glm::mat4_cast(FromEuler({0, 360.0f * float(i) / float(count), 0})), Vec3{1});
        copies(placements);
    }
    if (const ContentValue* given = part.Find("mirror")) {
        const ContentValue& mirror = Resolve(*given, scope);
        const std::string& axes = mirror.AsString();
        if (axes.empty() || axes.find_first_not_of("xyz") != std::string::npos)
            mirror.Fail("a mirror is \"x\", \"y\", \"z\" or several of them, as \"xz\"");
        // The original and every combination of the mirrors: "xz" gives four, as for the legs of a table.
        std::vector<std::pair<Mat4, Vec3>> placements{{Mat4{1}, Vec3{1}}};
        // Going through the axes in a fixed order makes "zx" the same as "xz", and a letter given
        // twice count once.
        for (char axis : std::string("xyz")) {
            if (axes.find(axis) == std::string::npos) continue;
            // Taken before the loop, because the list grows inside it. For "xz" it goes from 1 to
            // 2 to 4.
            const size_t count = placements.size();
            for (size_t i = 0; i < count; ++i) {
                Vec3 flip{1};
                flip[axis - 'x'] = -1;
                // The flips are multiplied up along with the matrices, so the copy mirrored in
                // both x and z carries (-1, 1, -1), which Move takes for a turn.
                placements.emplace_back(glm::scale(Mat4{1}, flip) * placements[i].first, placements[i].second * flip);
            }
        }
        copies(placements);
    }
}

// Draws a picture for a surface of the given size and gives its index in `pictures`. The layers go
// on from the bottom up: paper, drawings, then text. `facing` is the part of the width that can be
// seen from one side.
int ModelReader::DrawPicture(const ContentValue& given, const Scope& scope, Vec2 metres, float facing) {
    const ContentValue& picture = Resolve(given, scope);
    const ContentValue* paper = nullptr;
    const ContentValue* svg = nullptr;
    const ContentValue* lines = nullptr;
    int longer = defaultPixels;
    if (picture.IsString()) {
        svg = &picture;
    } else if (picture.IsObject()) {
        for (const ContentValue& member : picture.Members()) {
            const std::string& key = member.Key();
            if (key == "paper")
                paper = &member;
            else if (key == "svg")
                svg = &member;
            else if (key == "text")
                lines = &member;
            else if (key == "pixels")
                longer = std::clamp(Count(member, scope, 1), 1, 2048);
            else
                member.Fail("unknown key of a picture (paper, svg, text, pixels)");
        }
    } else {
        picture.Fail("a picture is an SVG path or an object with paper, svg, text and pixels");
    }
    // A surface without a usable size gets a square picture instead of a division by zero.
    const float aspect = metres.y > 0 && metres.x > 0 ? metres.x / metres.y : 1.0f;
    // The longer side gets the asked pixels and the other follows the surface: 0.4 by 0.2 gives
    // 256 by 128, and 0.1 by 0.4 gives 64 by 256. Very thin shapes keep at least one pixel.
    const IVec2 size = aspect >= 1 ? IVec2{longer, std::max(1, int(std::lround(float(longer) / aspect)))}
                                   : IVec2{std::max(1, int(std::lround(float(longer) * aspect))), longer};
    const Color background = paper ? ColorOf(*paper, scope) : colors::clear;
    // The paper is laid out when something is drawn on it: a single drawing that fills it is the picture itself.
    Image image;
    const auto paperSheet = [&]() -> Image& {
        if (image.IsEmpty()) image = Image(size, Pixel::From(background));
        return image;
    };

    if (svg) {
        const ContentValue& drawn = Resolve(*svg, scope);
        std::vector<const ContentValue*> layers;
        if (drawn.IsList())
            for (const ContentValue& item : drawn.Items()) layers.push_back(&Resolve(item, scope));
        else
            layers.push_back(&drawn);
        // Later drawings cover earlier ones.
        for (const ContentValue* layer : layers) {
            const std::string& source = layer->AsString();
            std::string document;
            if (source.starts_with("<")) {
                // Shapes written in place see a picture 100 high and as wide as the picture's shape.
                document = fmt::format(
                    "<svg xmlns='http://www.w3.org/2000/svg' width='{}' height='{}' viewBox='0 0 {} 100'>{}</svg>",
                    size.x, size.y, FormatNumber(100.0 * size.x / size.y), Substitute(source, *layer, scope));
            } else {
                try {
                    // Vars are filled in before the SVG is parsed, so they may stand anywhere in
                    // its text, as colours or as numbers.
                    document = Substitute(Service<Content>().ReadFile(source + ".svg"), *layer, scope);
                } catch (const ContentError& error) {
                    layer->Fail(error.what());
                }
            }
            std::optional<Image> drawing = Image::FromSvg(document, size);
            if (!drawing) layer->Fail("this SVG cannot be drawn");
            if (layers.size() == 1 && drawing->Size() == size && !paper) {
                // Over clear paper, a drawing that fills it is the picture, but for the colour of its clear pixels.
                for (Pixel& pixel : drawing->Pixels()) {
                    if (pixel.a == 0) pixel = {};
                }
                // Text below still lands on this drawing, since `paperSheet` lays out paper only
                // while the image is empty.
                image = std::move(*drawing);
                continue;
            }
            // A drawing smaller than the picture is centred: one of 128 by 128 on 256 by 128
            // starts at x = 64.
            Blend(paperSheet(), *drawing, (size - drawing->Size()) / 2);
        }
    }
    if (lines) {
        for (const ContentValue& item : Resolve(*lines, scope).Items()) {
            const ContentValue& line = Resolve(item, scope);
            const auto fields = line.Items();
            if (fields.size() < 3 || fields.size() > 6)
                line.Fail("a line of text is [words, y, height, colour, x, width]");
            const std::string& words = Text(fields[0], scope);
            const float y = Number(fields[1], scope), height = Number(fields[2], scope);
            // Text takes the palette's "ink" unless the line names a colour, and black when the
            // palette has no ink.
            const Color color = fields.size() > 3 ? ColorOf(fields[3], scope) : Named("ink").value_or(colors::black);
            const float x = fields.size() > 4 ? Number(fields[4], scope) : 0.5f;
            // By default text fills nine tenths of what is seen at once. On a label that goes all
            // the way round, `facing` is 0.5 and the text gets 0.45 of the width.
            const float width = fields.size() > 5 ? Number(fields[5], scope) : 0.9f * facing;
            const Vec2 middle{x * float(size.x), y * float(size.y)};
            // x and y are the middle of the line as shares of the picture. On 256 by 128, a height
            // of 0.25 gives letters of 32 pixels in a box 40 high, which leaves some room above
            // and below.
            const Vec2 box{width * float(size.x), height * float(size.y) * 1.25f};
            TextFormat format;
            format.face = Typeface::Heavy;
            format.size = height * float(size.y);
            format.wrap = false;
            format.minScale = 0.2f;
            DrawText(paperSheet(), words, Rect{middle - box * 0.5f, middle + box * 0.5f}, format, color);
        }
    }
    // Makes sure that there is an image when nothing was drawn, as for a picture that is paper
    // alone.
    paperSheet();
    Picture drawn;
    // One pixel that is not opaque is enough for the surface to be blended.
    drawn.clear = std::any_of(image.Pixels().begin(), image.Pixels().end(), [](Pixel p) { return p.a < 255; });
    drawn.image = std::move(image);
    pictures.push_back(std::move(drawn));
    return int(pictures.size() - 1);
}

// Packs the pictures, moves the texture coordinates into the atlas or onto tiles, and joins pieces
// that can be drawn in one call. Without pictures there is no atlas, and plain pieces get a null
// texture, which draws as white.
std::unique_ptr<Model> ModelReader::Build(std::vector<Piece> pieces) {
    // The atlas: a white corner for the plain parts, then the pictures in rows, tallest first.
    std::shared_ptr<Texture> atlas;
    std::vector<IVec2> corners(pictures.size());
    constexpr int whiteSide = 4;
    if (!pictures.empty()) {
        std::vector<size_t> order(pictures.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Tallest first, so that the pictures in a row are of similar height and leave little
        // space below them.
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return pictures[a].image.Height() > pictures[b].image.Height(); });
        // No sheet may be narrower than this, or its widest picture would stick out even from a
        // row of its own.
        int widest = whiteSide + 2 * atlasPadding;
        for (const Picture& picture : pictures) widest = std::max(widest, picture.image.Width() + 2 * atlasPadding);
        // Rows of the given width; gives the height that they fill.
        const auto pack = [&](int width, std::vector<IVec2>& placed) {
            // The first row starts behind the white corner, which takes 4 + 2 * 4 = 12 pixels each
            // way.
            IVec2 cursor{whiteSide + 2 * atlasPadding, 0};
            int rowHeight = whiteSide + 2 * atlasPadding;
            for (size_t index : order) {
                const IVec2 outer = pictures[index].image.Size() + IVec2{2 * atlasPadding};
                // In a sheet 64 wide, a picture of 48 needs 56 with its padding. After the white
                // corner that would reach 68, so it opens a new row at y = 12.
                if (cursor.x + outer.x > width) {
                    cursor = {0, cursor.y + rowHeight};
                    rowHeight = 0;
                }
                // The corner is that of the picture itself, inside its padding.
                placed[index] = cursor + IVec2{atlasPadding};
                cursor.x += outer.x;
                rowHeight = std::max(rowHeight, outer.y);
            }
            return cursor.y + rowHeight;
        };
        // The narrowest sheet is seldom the smallest: each width in turn, and the one that wastes least. Its height
        // is a multiple of a few pixels rather than a power of two, which would leave up to half of it empty; the
        // copies of the model in memory and on the graphics card are the larger for every row left empty.
        constexpr int heightStep = 16;
        int width = 0, height = 0;
        std::vector<IVec2> placed(pictures.size());
        for (int tried = 64; tried <= Image::maxSide; tried *= 2) {
            if (tried < widest) continue;
            // Rounds up to the next multiple of 16: 130 rows become 144.
            const int filled = (pack(tried, placed) + heightStep - 1) / heightStep * heightStep;
            // Only a smaller area replaces the choice, so of two equal sheets the narrower stays.
            // `corners` is copied along, since the next try writes over `placed`.
            if (width == 0 || long(tried) * filled < long(width) * height) {
                width = tried;
                height = filled;
                corners = placed;
            }
        }
        if (width == 0 || height > Image::maxSide)
            throw ContentError("the pictures of this model do not fit one atlas");
        Image sheet({width, height});
        // Painted white including its padding, so that filtering near the middle finds nothing but
        // white.
        sheet.Paste(Image({whiteSide + 2 * atlasPadding, whiteSide + 2 * atlasPadding}, Pixel{255, 255, 255, 255}),
                    {0, 0});
        for (size_t i = 0; i < pictures.size(); ++i) {
            const Image& image = pictures[i].image;
            // Repeat the edges into the padding.
            for (int y = -atlasPadding; y < image.Height() + atlasPadding; ++y)
                for (int x = -atlasPadding; x < image.Width() + atlasPadding; ++x) {
                    const IVec2 at = corners[i] + IVec2{x, y};
                    if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) continue;
                    // Clamping makes x from -4 to -1 copy column 0, and likewise on the other
                    // sides, so the colour at the border is the picture's own.
                    sheet.At(at.x, at.y) =
                        image.At(std::clamp(x, 0, image.Width() - 1), std::clamp(y, 0, image.Height() - 1));
                }
        }
        atlas = std::make_shared<Texture>(std::move(sheet));
        atlas->KeepOnlyOnceSent();
    }

    // One mesh for each texture, blending and slot, in the order in which they first appear, so that a model always
    // draws the same way.
    using Key = std::tuple<const Texture*, bool, std::string>;
    // The map only finds a mesh's place in the vector. Its own order follows texture addresses,
    // which may change from run to run, so the meshes are listed in the vector instead.
    std::map<Key, size_t> meshIndex;
    std::vector<Mesh> meshes;
    for (Piece& piece : pieces) {
        // Skipped before a mesh is made, so that an empty surface leaves no empty draw call.
        if (piece.surface.indices.empty()) continue;
        const Texture* texture = atlas.get();
        if (!piece.texture.empty()) {
            try {
                texture = &Service<Content>().Load<Texture>(piece.texture);
            } catch (const ContentError& error) {
                throw ContentError(fmt::format("texture \"{}\": {}", piece.texture, error.what()));
            }
        }
        for (Vertex& vertex : piece.surface.vertices) {
            if (piece.picture >= 0) {
                const Image& image = pictures[size_t(piece.picture)].image;
                const Vec2 corner = corners[size_t(piece.picture)];
                // Fits 0 to 1 onto the picture's rectangle. A picture of 64 by 32 at (16, 4) has
                // its middle at pixel (48, 20), which in an atlas of 128 by 64 is (0.375, 0.3125).
                vertex.uv = (corner + vertex.uv * Vec2(image.Size())) / Vec2(atlas->Size());
            } else if (!piece.texture.empty()) {
                // Tiles run across the model's own space, on the plane that the surface faces most.
                const Vec3 n = glm::abs(vertex.normal), p = vertex.position / piece.tile;
                if (n.y >= n.x && n.y >= n.z)
                    vertex.uv = {p.x, -p.z};
                else if (n.x >= n.z)
                    vertex.uv = {p.z, -p.y};
                else
                    vertex.uv = {p.x, -p.y};
            } else if (atlas) {
                // The middle of the white corner, at pixel 4 + 2 = 6. Plain parts thus use the
                // atlas too and can share a mesh with the pictures instead of needing a draw call
                // of their own.
                vertex.uv = (Vec2{atlasPadding} + Vec2{whiteSide * 0.5f}) / Vec2(atlas->Size());
            }
        }
        // The size of the vector is the place that a new mesh is about to take; for a known key
        // the stored place is kept.
        auto [found, added] = meshIndex.try_emplace(Key{texture, piece.transparent, piece.slot}, meshes.size());
        if (added) meshes.emplace_back();
        Mesh& mesh = meshes[found->second];
        mesh.texture = texture;
        mesh.transparent = piece.transparent;
        mesh.slot = piece.slot;
        // Taken before the vertices are added: in a mesh that holds 24 already, index 0 of the
        // piece becomes 24.
        const uint32_t first = uint32_t(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), piece.surface.vertices.begin(), piece.surface.vertices.end());
        for (uint32_t index : piece.surface.indices) mesh.indices.push_back(first + index);
    }
    std::vector<Mesh> result;
    // Two passes put the opaque meshes in front of the blended ones, and both groups keep the
    // order of first appearance.
    for (bool transparent : {false, true})
        for (Mesh& mesh : meshes) {
            if (mesh.transparent != transparent) continue;
            // Every mesh here came from a piece with triangles, so the infinite start values give
            // way to real corners.
            Vec3 low{INFINITY}, high{-INFINITY};
            for (const Vertex& vertex : mesh.vertices) {
                low = glm::min(low, vertex.position);
                high = glm::max(high, vertex.position);
            }
            mesh.bounds = Bounds::FromCorners(low, high);
            result.push_back(std::move(mesh));
        }
    if (result.empty()) throw ContentError("a model needs at least one shape");
    return std::make_unique<Model>(std::move(result), std::move(atlas));
}

// Follows a string such as "$wood" to the value of that var, and on if the value is a var again.
// The result refers to the value in its document, so an error raised on it points to where it was
// written. A lone "$" and text with a $ further in are left as they are.
const ContentValue& ModelReader::Resolve(const ContentValue& value, const Scope& scope) const {
    const ContentValue* current = &value;
    for (int depth = 0; current->IsString(); ++depth) {
        const std::string& text = current->AsString();
        if (text.size() < 2 || text[0] != '$') break;
        // Without this limit, two vars that name each other would keep the loop going for good.
        if (depth >= maxDepth) current->Fail("vars name each other in a loop");
        auto found = scope.vars.find(text.substr(1));
        if (found == scope.vars.end()) current->Fail(fmt::format("no var named \"{}\"", text.substr(1)));
        current = found->second;
    }
    return *current;
}

float ModelReader::Number(const ContentValue& value, const Scope& scope) const {
    const ContentValue& number = Resolve(value, scope);
    const float result = number.AsFloat();
    // Stopped here, because one infinite coordinate would spread through the matrices into the
    // bounds of the whole model.
    if (!std::isfinite(result)) number.Fail("not a finite number");
    return result;
}

int ModelReader::Count(const ContentValue& value, const Scope& scope, int least) const {
    const ContentValue& number = Resolve(value, scope);
    const int count = number.AsInt();
    // The upper limit keeps a slip in a file from asking for millions of copies or sides.
    if (count < least || count > 10000) number.Fail(fmt::format("expected a whole number from {} to 10000", least));
    return count;
}

const std::string& ModelReader::Text(const ContentValue& value, const Scope& scope) const {
    return Resolve(value, scope).AsString();
}

std::vector<float> ModelReader::Numbers(const ContentValue& given, const Scope& scope, size_t size, bool spread) const {
    const ContentValue& value = Resolve(given, scope);
    // With `spread`, one number stands for the whole list: 2 for a size of 3 gives 2, 2, 2. A list
    // still has to have exactly the asked length.
    if (spread && !value.IsList()) return std::vector<float>(size, Number(value, scope));
    const auto items = value.Items();
    if (items.size() != size) value.Fail(fmt::format("expected a list of {} numbers", size));
    std::vector<float> numbers;
    for (const ContentValue& item : items) numbers.push_back(Number(item, scope));
    return numbers;
}

Vec3 ModelReader::Vector(const ContentValue& value, const Scope& scope, bool spread) const {
    const std::vector<float> n = Numbers(value, scope, 3, spread);
    return {n[0], n[1], n[2]};
}

Color ModelReader::ColorOf(const ContentValue& given, const Scope& scope) const {
    const ContentValue& value = Resolve(given, scope);
    const std::string& text = value.AsString();
    // The # decides: with it the text must be a hex colour, without it the text is looked up in
    // the palette.
    if (text.starts_with("#")) {
        if (std::optional<Color> color = Color::FromHex(text)) return *color;
        value.Fail("a colour is \"#rrggbb\" or \"#rrggbbaa\"");
    }
    if (std::optional<Color> color = Named(text)) return *color;
    value.Fail(fmt::format("no colour named \"{}\" in the palette", text));
}

std::optional<Color> ModelReader::Named(const std::string& name) const {
    // Read on first use, so a model without named colours needs no palette. An entry that is no
    // hex colour is left out, and its name then counts as unknown.
    if (palette.empty()) {
        for (const ContentValue& entry : Service<Content>().ReadJson("palette").Members())
            if (std::optional<Color> color = Color::FromHex(entry.AsString())) palette[entry.Key()] = *color;
    }
    auto found = palette.find(name);
    if (found == palette.end()) return std::nullopt;
    return found->second;
}

// Replaces each $name in an SVG text by a var or, failing that, by a palette colour. What is put
// in is not searched again, so a $ inside a var's text stays as it is.
std::string ModelReader::Substitute(const std::string& svg, const ContentValue& where, const Scope& scope) const {
    std::string result;
    for (size_t i = 0; i < svg.size(); ++i) {
        // The cast is needed because isalnum is undefined for negative values, which the bytes of
        // non-English letters can be where char is signed.
        const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        // A $ with no name after it is ordinary text.
        if (svg[i] != '$' || i + 1 >= svg.size() || !isName(svg[i + 1])) {
            result += svg[i];
            continue;
        }
        size_t end = i + 1;
        while (end < svg.size() && isName(svg[end])) ++end;
        // The name takes the longest run of letters, digits and underscores, so "$wood-dark" asks
        // for "wood" and keeps "-dark".
        const std::string name = svg.substr(i + 1, end - i - 1);
        // Steps to the last letter of the name, since the loop moves on by one.
        i = end - 1;
        if (auto found = scope.vars.find(name); found != scope.vars.end()) {
            const ContentValue& value = Resolve(*found->second, scope);
            if (value.IsNumber()) {
                result += FormatNumber(value.AsDouble());
            } else {
                const std::string& text = value.AsString();
                // A var may hold the name of a palette colour, which SVG would not know, so it is
                // written as hex. Hex colours and other text go in unchanged.
                std::optional<Color> color = text.starts_with("#") ? std::nullopt : Named(text);
                result += color ? Hex(*color) : text;
            }
        } else if (std::optional<Color> color = Named(name)) {
            result += Hex(*color);
        } else {
            where.Fail(fmt::format("the SVG names ${}, which is neither a var nor a palette colour", name));
        }
    }
    return result;
}

}  // namespace ink
