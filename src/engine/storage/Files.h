#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace ink {

/// The whole file; nothing when it is missing, unreadable or larger than `maxBytes`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, size_t maxBytes = 64 << 20);

/// Writes a temporary file, syncs it and renames it over `file`, creating its folder if need be. Whenever the process
/// or the machine stops, the file holds either all of the old bytes or all of the new. Gives the error, if any.
[[nodiscard]] std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

enum class FileOperation { Open, Write, Sync, Close, Rename, SyncFolder };

/// A service through which tests make the steps of WriteFileAtomically fail.
struct FileFaults {
    std::function<bool(FileOperation, const std::filesystem::path&)> shouldFail;
};

/// The folder share/inkaisle beside the running program's folder: content and fonts.
std::filesystem::path SharedDataDir();

}  // namespace ink
