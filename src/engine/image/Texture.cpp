/*
 * Turns a content path into a picture and records which of its pixels a renderer has yet to fetch.
 * Load chooses a source by the form of the path and the files found, and gives a Texture that
 * holds either pixels or an icon's view. Pixels decodes waiting SVG text; both forms of Edit go
 * through it and raise the revision, and ChangedSince answers from the edits they record.
 */
#include "engine/image/Texture.h"

#include <utility>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/model/Model.h"

namespace ink {

void IconView::Describe(Fields& fields) {
    fields.Required("model", model)("yaw", yaw)("pitch", pitch)("size", size);
}

namespace {

std::vector<Texture::PartLoader>& PartLoaders() {
    // Built on the first call, so a loader can be added while static objects elsewhere are still
    // being initialised, in whatever order.
    static std::vector<Texture::PartLoader> loaders;
    return loaders;
}

}  // namespace

bool Texture::AddPartLoader(PartLoader loader) {
    PartLoaders().push_back(loader);
    return true;
}

std::unique_ptr<Texture> Texture::Load(const std::string& path) {
    // The first '#' splits, so "a#b#c" asks for part "b#c" of "a". Such a path never reaches the
    // file lookups below.
    if (const auto hash = path.find('#'); hash != std::string::npos) {
        const std::string file = path.substr(0, hash);
        const std::string part = path.substr(hash + 1);
        for (PartLoader loader : PartLoaders()) {
            if (std::unique_ptr<Texture> texture = loader(file, part)) return texture;
        }
        throw ContentError(path + ": no picture of that part");
    }
    Content& content = Service<Content>();
    // When several files share the name, .svg wins over .png and .png over .json.
    if (content.Locate(path + ".svg")) {
        std::string text = content.ReadFile(path + ".svg");
        auto texture = std::make_unique<Texture>(Image{});
        texture->svg = std::move(text);
        // Decoding now tells a broken file at load time, and the picture is needed soon anyway.
        if (texture->Pixels().IsEmpty()) throw ContentError(path + ".svg: not a picture that can be drawn");
        return texture;
    }
    if (content.Locate(path + ".png")) {
        std::optional<Image> image = Image::Decode(content.ReadFile(path + ".png"));
        if (!image) throw ContentError(path + ".png: not a picture that can be decoded");
        return std::make_unique<Texture>(std::move(*image));
    }
    if (content.Locate(path + ".json")) {
        const ContentValue& definition = content.ReadJson(path);
        IconView view;
        Fields fields(FieldSource{definition});
        view.Describe(fields);
        fields.RejectUnknownKeys();
        if (view.size <= 0 || view.size > Image::maxSide) definition.At("size").Fail("must be 1 to 4096 pixels");
        return std::make_unique<Texture>(view);
    }
    throw ContentError(path + ": no picture of that name (.svg, .png or .json)");
}

Texture::Texture(Image picture) : image(std::move(picture)) {}

Texture::Texture(const IconView& view) : icon(view) {}

const Image& Texture::Pixels() const {
    if (!svg.empty()) {
        // Text that cannot be drawn leaves an empty image, which Load turns into an error.
        // Clearing the text keeps a later call from decoding again.
        image = Image::FromSvg(svg).value_or(Image{});
        svg.clear();
    }
    return image;
}

Image Texture::Sent() const {
    if (!onlyOnceSent || sent) return {};
    // Taken before the exchange below empties the image, because Size() answers from it
    // afterwards.
    sentSize = image.Size();
    sent = true;
    return std::exchange(image, Image{});
}

Image& Texture::Edit() {
    // Waiting SVG text must be decoded first, or a later decode would overwrite the edit.
    Pixels();
    wholeRevision = ++revision;
    partEdits.clear();
    return image;
}

Image& Texture::Edit(const PixelRect& area) {
    Pixels();
    ++revision;
    // A handful is enough for a renderer that draws a frame or a few behind the edits.
    constexpr size_t remembered = 8;
    if (partEdits.size() == remembered) {
        // After edits 1 to 9, the first entry has revision 2 and covers the areas of edits 1 and
        // 2.
        partEdits[1].area = partEdits[1].area.Union(partEdits[0].area);
        partEdits.erase(partEdits.begin());
    }
    partEdits.push_back({revision, area.Intersect({IVec2{0}, image.Size()})});
    return image;
}

std::optional<PixelRect> Texture::ChangedSince(uint32_t since) const {
    // The stored parts cannot describe a change that spans an edit of everything, nor a revision
    // not yet reached.
    if (since < wholeRevision || since > revision) return std::nullopt;
    PixelRect changed;
    for (const PartEdit& edit : partEdits) {
        if (edit.revision > since) changed = changed.Union(edit.area);
    }
    return changed;
}

}  // namespace ink
