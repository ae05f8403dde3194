/*
 * Turns one SVG text into the pictures of a design by switching groups off, rasterising the rest
 * and thresholding alpha into masks. The first request for a path claims it: LoadPart then draws
 * on the spot, while Prepare hands the work to a thread. A later LoadPart for a claimed path waits
 * until it is no longer pending and takes the finished image. Claims are kept without a lock, so
 * both functions belong to one thread; the drawing threads reach only Drawn, under its mutex.
 */
#include "game/tattoo/TattooArt.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/content/Content.h"
#include "engine/image/Texture.h"

namespace ink::TattooArt {

namespace {

[[maybe_unused]] const bool registered = Texture::AddPartLoader(&LoadPart);

constexpr std::string_view regionPrefix = "region-";
// Coverage from which an edge pixel counts as drawn.
constexpr uint8_t solid = 128;
// Lower than solid, so the faint edge of a line counts too: alpha 60 is enough for a line to clear
// a pixel, but not for a region to own it.
constexpr uint8_t touched = 24;
constexpr Pixel inside{255, 255, 255, 255};

std::string GroupName(int region) {
    return std::string(regionPrefix) + std::to_string(region);
}

// The closing quote is part of the match, so region-1 is not found in region-10. The id has to be
// the group's first attribute.
bool HasGroup(std::string_view svg, std::string_view name) {
    return svg.find("<g id=\"" + std::string(name) + "\"") != std::string_view::npos;
}

/// The SVG with every part group but `shown` switched off. Part groups are written `<g id="NAME"`.
std::string Only(std::string_view svg, std::string_view shown) {
    std::string result;
    // Start of the text not yet copied; everything before it is already in the result.
    size_t from = 0;
    for (size_t at = svg.find("<g id=\""); at != std::string_view::npos; at = svg.find("<g id=\"", at + 1)) {
        const size_t nameStart = at + 7;
        const size_t nameEnd = svg.find('"', nameStart);
        if (nameEnd == std::string_view::npos) break;
        const std::string_view name = svg.substr(nameStart, nameEnd - nameStart);
        const bool isPart = name == "outline" || name.starts_with(regionPrefix);
        // Anything outside the part groups stays visible, whichever part is asked for.
        if (!isPart || name == shown) continue;
        result.append(svg.substr(from, at - from));
        result.append("<g display=\"none\" ");
        // Skips the tag's first three characters, which the replacement has already written, so
        // the copy resumes at the id attribute.
        from = at + 3;
    }
    result.append(svg.substr(from));
    return result;
}

std::optional<Image> Draw(std::string_view svg, IVec2 size = {0, 0}) {
    std::optional<Image> image = Image::FromSvg(svg, size);
    // An image without pixels counts as a failed drawing, so callers need to test only the
    // optional.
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
    // The highest number goes first and a claimed pixel is never taken over. With three regions
    // and lowest 2, region 3 is drawn, then region 2, and a pixel solid in both stays with 3.
    // Regions below lowest could not change its pixels, so they are not drawn.
    for (int region = count; region >= lowest; --region) {
        std::optional<Image> drawn = Draw(Only(svg, GroupName(region)));
        // The pictures are compared by plain pixel index, which holds only while their sizes
        // agree.
        if (!drawn || drawn->Size() != size) return std::nullopt;
        const auto pixels = drawn->Pixels();
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (owner[i] == 0 && pixels[i].a >= solid) owner[i] = region;
        }
    }
    // A line's soft edge belongs to no region either, so that paint needs to reach only up to the line.
    const auto lines = outline->Pixels();
    // This has to come after the regions: 0 also means unclaimed, so a pixel cleared earlier would
    // be claimed again.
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
    // Half of the largest int leaves room to add a step's cost to a pixel that nothing has reached
    // yet.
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
    // This pass carries distances right and down, from neighbours it has already visited. The pass
    // after it runs backwards and brings them left and up; without it, ground to the left of a
    // shape on the same row would stay far.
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
            // The limit is 24 thirds: eight straight steps cost 24 and are inside, nine cost 27
            // and are not. Diagonally, six steps cost 24 and seven cost 28.
            if (at(x, y) <= 3 * errorMargin) area.At(x, y) = inside;
        }
    }
    return area;
}

/// The parts of the current world's drawings that are being drawn, or were drawn, ahead of their loading. The drawing
/// threads share only `Drawn` with the rest, so a world that ends while one runs waits for it and nothing more.
class PreparedParts {
public:
    // Hold the mutex for any access to the sets below. An entry in ready without an image means
    // that the drawing was tried and failed.
    struct Drawn {
        std::mutex mutex;
        std::condition_variable changed;
        std::set<std::string> pending;
        std::map<std::string, std::optional<Image>> ready;  // taken by the loader
    };

    // Destroying a jthread joins it, so the flag tells which workers can be dropped without
    // waiting for their drawing.
    struct Worker {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    /// Whether a part was handed to its loader or to a drawing thread already: the content keeps what it loaded.
    bool Claim(const std::string& path) { return claimed.insert(path).second; }

    std::shared_ptr<Drawn> drawn = std::make_shared<Drawn>();
    std::vector<Worker> workers;

private:
    // Paths are only added, so Claim answers true to the first caller for a path and false to each
    // later one.
    std::set<std::string> claimed;
};

// Both a failed drawing and a missing entry return nothing; found tells them apart. A path that is
// not pending does not wait.
std::optional<Image> TakePrepared(PreparedParts::Drawn& drawn, const std::string& path, bool& found) {
    std::unique_lock lock(drawn.mutex);
    drawn.changed.wait(lock, [&] { return !drawn.pending.contains(path); });
    const auto ready = drawn.ready.find(path);
    found = ready != drawn.ready.end();
    if (!found) return std::nullopt;
    std::optional<Image> image = std::move(ready->second);
    // An image is handed over once; a later load of the same path finds no entry and draws again.
    drawn.ready.erase(ready);
    return image;
}

}  // namespace

// Counting stops at the first gap: groups 1, 2 and 4 give 2.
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
            // Swaps the mask, so the error and design parts cover the canvas between them without
            // overlap.
            for (Pixel& pixel : area->Pixels()) pixel = pixel.a ? Pixel{} : inside;
        }
        return area;
    }
    if (part.starts_with(regionPrefix)) {
        int region = 0;
        const std::string_view number = part.substr(regionPrefix.size());
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), region);
        // The whole suffix must be a number in range, so region-0, region-2x and a number above
        // the count are refused.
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
    const std::string path = file + "#" + part;
    PreparedParts& prepared = Service<PreparedParts>();
    bool found = false;
    std::optional<Image> image;
    if (prepared.Claim(path)) {
        image = DrawPart(Service<Content>().ReadFile(file + ".svg"), part);
    } else {
        image = TakePrepared(*prepared.drawn, path, found);
        // Reached when the path was claimed but its image is not waiting, for instance because an
        // earlier load took it. A drawing that failed has an entry, so it is not tried again.
        if (!found) image = DrawPart(Service<Content>().ReadFile(file + ".svg"), part);
    }
    if (!image) return nullptr;
    return std::make_unique<Texture>(std::move(*image));
}

std::function<bool()> Prepare(const std::vector<std::string>& paths) {
    PreparedParts& prepared = Service<PreparedParts>();
    std::erase_if(prepared.workers, [](const PreparedParts::Worker& worker) { return worker.finished->load(); });
    struct Job {
        std::string path;
        std::string part;
        std::shared_ptr<const std::string> svg;
    };
    std::vector<Job> jobs;
    std::map<std::string, std::shared_ptr<const std::string>> drawings;
    for (const std::string& path : paths) {
        const size_t hash = path.find('#');
        if (hash == std::string::npos || !path.starts_with(folder)) continue;
        const std::string file = path.substr(0, hash);
        // Each file is read once per call; a null pointer means not read yet, an empty text that
        // reading failed.
        auto& svg = drawings[file];
        if (!svg) {
            // Read here: the content belongs to this thread. A missing file is left for its loading to report.
            try {
                svg = std::make_shared<const std::string>(Service<Content>().ReadFile(file + ".svg"));
            } catch (const ContentError&) {
                svg = std::make_shared<const std::string>();
            }
        }
        // The empty text is tested first, because claiming the path would leave it marked as
        // handled with nobody drawing it.
        if (svg->empty() || !prepared.Claim(path)) continue;
        jobs.push_back({path, path.substr(hash + 1), svg});
    }
    // Copied before the jobs are moved into the thread.
    std::vector<std::string> awaited;
    awaited.reserve(jobs.size());
    for (const Job& job : jobs) awaited.push_back(job.path);
    std::shared_ptr<PreparedParts::Drawn> drawn = prepared.drawn;
    if (!jobs.empty()) {
        {
            // The paths must be pending before the thread starts and before any loader asks; a
            // loader that found neither a pending nor a ready entry would draw the part a second
            // time.
            std::lock_guard lock(drawn->mutex);
            drawn->pending.insert(awaited.begin(), awaited.end());
        }
        auto finished = std::make_shared<std::atomic<bool>>(false);
        prepared.workers.push_back({std::jthread([jobs = std::move(jobs), drawn, finished] {
                                        for (const Job& job : jobs) {
                                            // Drawn before the lock is taken, so neither a poll
                                            // nor a loader of another part is held up by it.
                                            std::optional<Image> image = DrawPart(*job.svg, job.part);
                                            std::lock_guard lock(drawn->mutex);
                                            // Both changes happen under one lock, so a waiting
                                            // loader never sees the path gone from pending without
                                            // its entry in ready.
                                            drawn->ready[job.path] = std::move(image);
                                            drawn->pending.erase(job.path);
                                            drawn->changed.notify_all();
                                        }
                                        finished->store(true);
                                    }),
                                    finished});
    }
    // The answer shares ownership of Drawn, so it can still be asked after the service is gone. It
    // takes the lock but never waits for a drawing.
    return [drawn, awaited = std::move(awaited)] {
        std::lock_guard lock(drawn->mutex);
        return std::none_of(awaited.begin(), awaited.end(),
                            [&](const std::string& path) { return drawn->pending.contains(path); });
    };
}

}  // namespace ink::TattooArt
