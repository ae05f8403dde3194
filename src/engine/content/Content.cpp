/*
 * Finds content files in the configured folders, parses them once and builds assets from them. An
 * asset's JSON is first merged with the files its "base" chain names; then the registry creates
 * the class named by "type" and Describe reads the fields. Describe may load further assets, so
 * loading can re-enter itself, and the path map doubles as the record of what is in progress.
 */
#include "engine/content/Content.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/storage/Files.h"

namespace ink {

namespace {

/// A name stays inside its folder: relative, with no step up.
bool IsInside(const std::filesystem::path& name) {
    if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would end up
    // inside.
    return std::none_of(name.begin(), name.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

std::optional<std::filesystem::path> Content::Locate(const std::string& file) const {
    const std::filesystem::path name(file);
    if (!IsInside(name)) return std::nullopt;
    // The order of the folders is their priority: a file in an earlier one hides its namesakes in
    // later ones.
    for (const std::filesystem::path& folder : World::Current().Settings().contentDirs) {
        std::error_code error;
        const std::filesystem::path candidate = folder / name;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::string Content::ReadFile(const std::string& file) const {
    const auto located = Locate(file);
    if (!located) throw ContentError(file + ": no such content file");
    auto bytes = ReadWholeFile(*located);
    if (!bytes) throw ContentError(file + ": cannot be read");
    return std::move(*bytes);
}

std::vector<std::string> Content::List(const std::string& folder, std::string_view extension) const {
    std::vector<std::string> found;
    if (!folder.empty() && !IsInside(folder)) return found;
    for (const std::filesystem::path& root : World::Current().Settings().contentDirs) {
        std::error_code error;
        const std::filesystem::path start = folder.empty() ? root : root / folder;
        if (!std::filesystem::is_directory(start, error)) continue;
        for (auto at = std::filesystem::recursive_directory_iterator(
                 start, std::filesystem::directory_options::follow_directory_symlink, error);
             !error && at != std::filesystem::recursive_directory_iterator(); at.increment(error)) {
            if (!at->is_regular_file(error) || at->path().extension() != extension) continue;
            std::filesystem::path relative = std::filesystem::relative(at->path(), root, error);
            relative.replace_extension();
            found.push_back(relative.generic_string());
        }
    }
    // Two folders may hold the same relative path. Sorting brings such duplicates together, which
    // unique needs to remove them.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void Content::Report(const ContentError& error) {
    Log::Error("{}", error.what());
}

}  // namespace ink

namespace ink {

namespace {

/// How deep "base" may chain; more means a circle.
constexpr int maxBaseDepth = 16;

}  // namespace

const ContentValue& Content::ReadJson(const std::string& path) {
    const auto cached = documents.find(path);
    if (cached != documents.end()) return cached->second;
    const std::string file = path + ".json";
    ContentValue parsed = ContentValue::Parse(ReadFile(file), file);
    // Map nodes do not move, so the returned reference stays good while more documents are added.
    // A failed parse throws before this and leaves nothing cached.
    return documents.emplace(path, std::move(parsed)).first->second;
}

Asset& Content::CreateAsset(const ContentValue& definition) {
    return Build(WithBases(definition, 0), "");
}

Asset& Content::LoadAsset(const std::string& path) {
    const auto cached = assetsByPath.find(path);
    if (cached != assetsByPath.end()) {
        // If A's fields load B and B's load A, the second request for A finds the null left by the
        // first and throws. The handlers below then erase B and A on the way out, so a later
        // attempt starts afresh.
        if (!cached->second) throw ContentError(path + ".json: the asset refers to itself");
        return *cached->second;
    }
    assetsByPath[path] = nullptr;  // marks it as being loaded
    try {
        Asset& asset = Build(WithBases(ReadJson(path), 0), path);
        assetsByPath[path] = &asset;
        return asset;
    } catch (...) {
        assetsByPath.erase(path);
        throw;
    }
}

Asset& Content::Build(const ContentValue& definition, const std::string& path) {
    const ContentValue& type = definition.At("type");
    std::unique_ptr<Trackable> made = Registry::Create(type.AsString());
    if (!made) type.Fail("names no class that content may use");
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (!asset) type.Fail("names a class that is no asset");
    // Ownership is given up after the cast has succeeded; on the failures above, `made` still
    // destroys the object.
    made.release();
    std::unique_ptr<Asset> owned(asset);
    owned->path = path;
    Fields fields(FieldSource{definition}, {"type", "base"});
    owned->Describe(fields);
    fields.RejectUnknownKeys();
    return *assets.emplace_back(std::move(owned));
}

ContentValue Content::WithBases(const ContentValue& definition, int depth) {
    const ContentValue* base = definition.Find("base");
    if (!base) return definition;
    // `depth` counts the bases already followed, so a chain of 16 loads and the 17th fails here.
    if (depth >= maxBaseDepth) base->Fail("leads round in a circle");
    ContentValue merged = WithBases(ReadJson(base->AsString()), depth + 1);
    // The definition goes over its base, so its own values win. The "base" key stays in the
    // result, which is why Build has Fields ignore it.
    merged.Overlay(definition);
    return merged;
}

}  // namespace ink
