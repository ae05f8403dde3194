/*
 * Reads and replaces whole files and finds the shared data folder. A replacement follows a fixed
 * order: write a sibling file, fsync it, close it, rename it over the target, then fsync the
 * folder. Before each of these steps Faulted is asked, so a test can fail exactly that one without
 * a real disk error. A failure up to the rename removes the sibling and leaves the target
 * untouched.
 */
#include "engine/storage/Files.h"

#include <cerrno>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/scene/World.h"

namespace ink {

namespace {

// Call it before anything else can change errno. As an argument to failWith it is evaluated before
// the cleanup closes and removes.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

/// Asks the test's FileFaults, if there is one, whether this step should fail.
bool Faulted(FileOperation operation, const std::filesystem::path& file) {
    // Without a World there is no service to ask, so the step goes ahead.
    if (!World::Exists()) return false;
    const FileFaults* faults = World::Current().Find<FileFaults>();
    return faults && faults->shouldFail && faults->shouldFail(operation, file);
}

std::error_code InjectedError() {
    return std::make_error_code(std::errc::io_error);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, size_t maxBytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > maxBytes) return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::string bytes(size, '\0');
    // A file that shrank since its size was taken fails here. An empty file gives an empty string,
    // not nothing.
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    // A bare name such as "a.json" has an empty parent path, which open could not take.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::filesystem::create_directories(folder, error);
    if (error) return error;
    std::filesystem::path temporary = file;
    // The sibling shares the target's folder because rename cannot move a file across filesystems.
    temporary += ".new";

    const auto failWith = [&](std::error_code why, int descriptor) {
        if (descriptor >= 0) ::close(descriptor);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return why;
    };

    if (Faulted(FileOperation::Open, temporary)) return failWith(InjectedError(), -1);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return failWith(LastError(), -1);

    if (Faulted(FileOperation::Write, temporary)) return failWith(InjectedError(), descriptor);
    for (size_t written = 0; written < bytes.size();) {
        // One call may take fewer bytes than asked: if 6 of 10 are taken, the next call starts at
        // offset 6 with 4 left.
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return failWith(LastError(), descriptor);
        written += static_cast<size_t>(count);
    }

    if (Faulted(FileOperation::Sync, temporary)) return failWith(InjectedError(), descriptor);
    // Without this sync, a power loss after the rename could leave the new name on bytes that
    // never reached the disk.
    if (::fsync(descriptor) != 0) return failWith(LastError(), descriptor);

    if (Faulted(FileOperation::Close, temporary)) return failWith(InjectedError(), descriptor);
    // Linux releases the descriptor even when close fails, so failWith gets -1 and does not close
    // it again.
    if (::close(descriptor) != 0) return failWith(LastError(), -1);

    if (Faulted(FileOperation::Rename, file)) return failWith(InjectedError(), -1);
    if (::rename(temporary.c_str(), file.c_str()) != 0) return failWith(LastError(), -1);

    // The rename itself lasts only once the folder is on the disk. The file holds the new bytes either way.
    if (Faulted(FileOperation::SyncFolder, folder)) return InjectedError();
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor < 0) return LastError();
    const bool synced = ::fsync(folderDescriptor) == 0;
    // Taken before the close below, which could overwrite errno.
    const std::error_code syncError = synced ? std::error_code{} : LastError();
    ::close(folderDescriptor);
    return syncError;
}

std::filesystem::path SharedDataDir() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error) / "share" / "inkaisle";
    // A program at /opt/game/bin/run gives /opt/game/share/inkaisle.
    return program.parent_path().parent_path() / "share" / "inkaisle";
}

}  // namespace ink
