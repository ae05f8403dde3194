#include "engine/content/Content.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/storage/Files.h"

namespace ink {

namespace {

/// A name stays inside its folder: relative, with no step up.
bool IsInside(const std::filesystem::path& name) {
    if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
    return std::none_of(name.begin(), name.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

std::optional<std::filesystem::path> Content::Locate(const std::string& file) const {
    const std::filesystem::path name(file);
    if (!IsInside(name)) return std::nullopt;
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
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void Content::Report(const ContentError& error) {
    Log::Error("{}", error.what());
}

}  // namespace ink
