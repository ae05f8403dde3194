#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/image/Image.h"

namespace ink {

class Fields;
class Model;

/// How a model poses for its icon. It is framed to fill the picture, on a clear background.
struct IconView {
    void Describe(Fields& fields);

    const Model* model = nullptr;
    float yaw = 205;   // of the camera; 180 looks straight at the side that faces +z
    float pitch = 18;  // positive looks down
    int size = 192;    // pixels
};

/// A picture that can be drawn: a sprite, a decal, the glyph atlas, a canvas being painted. It needs no graphics
/// context; the renderer fetches it when it is first seen and again after each Edit.
///
/// Texture coordinates run from (0, 0) at the top left to (1, 1) at the bottom right.
class Texture final : public Trackable {
public:
    /// Loads `path`.svg (at its own width and height), `path`.png, or the icon that `path`.json describes with the
    /// fields of IconView.
    /// A path "file#part" names a picture drawn from part of a file by a loader that AddPartLoader gave.
    static std::unique_ptr<Texture> Load(const std::string& path);

    /// Draws the picture of one part of a file, or gives null when the loader does not know the file or the part.
    /// Throws ContentError for a broken file.
    using PartLoader = std::unique_ptr<Texture> (*)(const std::string& file, const std::string& part);
    /// Loaders are asked in the order they were added. Added once, at program start.
    static bool AddPartLoader(PartLoader loader);

    explicit Texture(Image picture);
    explicit Texture(const IconView& view);

    IVec2 Size() const { return icon ? IVec2{icon->size} : sent ? sentSize : Pixels().Size(); }
    /// An icon has none: it exists only on the graphics card.
    const Image& Pixels() const;
    /// The pixels, to be changed (or replaced) before the next picture is drawn.
    Image& Edit();
    /// The same for a change inside `area` alone: the renderer then sends only that part again.
    Image& Edit(const PixelRect& area);
    /// Counts the calls of Edit.
    uint32_t Revision() const { return revision; }
    /// What changed after a revision, when every edit since then changed only a part; nothing when the whole
    /// picture must be sent again. The answer may be larger than the change, never smaller.
    std::optional<PixelRect> ChangedSince(uint32_t since) const;
    const std::optional<IconView>& Icon() const { return icon; }

    /// Marks a picture that only the renderer reads and that never changes, such as a model's atlas: once it is on
    /// the graphics card, its pixels leave main memory, and Pixels() is empty from then on (Size() is kept).
    void KeepOnlyOnceSent() { onlyOnceSent = true; }
    /// The renderer has the pixels now. A picture kept only until sent hands them over, for the renderer to use as it
    /// likes; any other keeps them and gives nothing.
    Image Sent() const;

private:
    mutable Image image;
    mutable std::string svg;  // until it is first needed
    std::optional<IconView> icon;
    bool onlyOnceSent = false;
    mutable bool sent = false;
    mutable IVec2 sentSize{0, 0};
    uint32_t revision = 0;
    uint32_t wholeRevision = 0;  // that of the last edit of everything
    /// The partial edits since then, oldest first. A long run of them merges its oldest, which only widens answers.
    struct PartEdit {
        uint32_t revision = 0;
        PixelRect area;
    };
    std::vector<PartEdit> partEdits;
};

}  // namespace ink
