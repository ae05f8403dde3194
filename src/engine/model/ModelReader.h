#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/image/Image.h"
#include "engine/model/Shapes.h"

namespace ink {

class Content;
class ContentValue;
class Model;

/// Turns the text of a model (docs/models.md) into its meshes and the atlas of its pictures. One reader reads one
/// model, with the files that it includes.
class ModelReader {
public:
    ModelReader();
    ~ModelReader();

    /// "models/bed" or "models/bed#pillow". Throws ContentError.
    std::unique_ptr<Model> Read(const std::string& path);
    /// The text of a model that has no file. Throws ContentError.
    std::unique_ptr<Model> ReadText(std::string_view json);

private:
    /// A file's vars, parts and pieces, with those of its base already merged in.
    struct Definition {
        std::string file;
        std::map<std::string, const ContentValue*> vars;
        std::vector<const ContentValue*> parts;  // lists of parts, the base's first
        std::map<std::string, const ContentValue*> pieces;
    };

    /// What passes from a group to the parts inside it.
    struct Style {
        Color bottom = colors::white, top = colors::white;
        float shade = 0.1f;
        float glow = 0;
        std::string texture;
        float tile = 1;  // metres
        std::string slot;
    };

    struct Scope {
        const Definition* definition = nullptr;
        std::map<std::string, const ContentValue*> vars;
        Style style;
        int depth = 0;
    };

    /// A surface in the space of the part being read, and the material it goes to.
    struct Piece {
        shapes::Surface surface;
        int picture = -1;  // index into `pictures`
        std::string texture;
        float tile = 1;
        std::string slot;
        bool transparent = false;
    };

    struct Picture {
        Image image;
        bool clear = false;  // has see-through pixels, so it is blended
    };

    const Definition& Define(const std::string& file, int depth);
    const Definition& Define(const ContentValue& document, const std::string& file, int depth);
    std::vector<Piece> ReadRoot(const Definition& definition, const std::string& piece);
    std::vector<Piece> ReadParts(const ContentValue& list, const Scope& scope);
    std::vector<Piece> ReadPart(const ContentValue& part, const Scope& scope);
    std::vector<Piece> ReadShape(const ContentValue& part, const std::string& shape, const Scope& scope);
    std::vector<Piece> ReadModel(const ContentValue& part, const Scope& scope);
    Style ReadStyle(const ContentValue& part, const Scope& scope);
    void Pose(const ContentValue& part, const Scope& scope, std::vector<Piece>& pieces);
    void Copy(const ContentValue& part, const Scope& scope, std::vector<Piece>& pieces);
    /// `facing` is the share of the picture's width that one viewer sees at once: less than 1 on a label that wraps
    /// round, where text is kept to the front.
    int DrawPicture(const ContentValue& picture, const Scope& scope, Vec2 metres, float facing);
    std::unique_ptr<Model> Build(std::vector<Piece> pieces);

    /// `value`, or what the var it names stands for.
    const ContentValue& Resolve(const ContentValue& value, const Scope& scope) const;
    float Number(const ContentValue& value, const Scope& scope) const;
    int Count(const ContentValue& value, const Scope& scope, int least) const;
    const std::string& Text(const ContentValue& value, const Scope& scope) const;
    /// A list of `size` numbers; one number stands for all of them when `spread` allows.
    std::vector<float> Numbers(const ContentValue& value, const Scope& scope, size_t size, bool spread = false) const;
    Vec3 Vector(const ContentValue& value, const Scope& scope, bool spread = false) const;
    Color ColorOf(const ContentValue& value, const Scope& scope) const;
    /// A palette colour by name.
    std::optional<Color> Named(const std::string& name) const;
    /// SVG text with every $name replaced by its var or palette colour.
    std::string Substitute(const std::string& svg, const ContentValue& where, const Scope& scope) const;

    std::map<std::string, std::unique_ptr<Definition>> definitions;
    std::unique_ptr<ContentValue> text;  // the document of ReadText
    std::vector<Picture> pictures;
    mutable std::map<std::string, Color> palette;  // read when first needed
};

}  // namespace ink
