/*
 * Holds the stored assets in memory and mirrors them to one file. Construction reads the file
 * through Decode; the update methods change the list and then call Save, which writes the whole of
 * it through Encode. RecordWriter and RecordReader are the two halves of the layout, so Encode and
 * Decode must handle the fields in the same order. Decode is all or nothing: a failure sticks in
 * the reader, and the assets read up to then are dropped.
 */
#include "orvex/content/LocalContent.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <fmt/format.h>

#include "engine/net/Network.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "orvex/config/Configuration.h"
#include "orvex/utils/Logger.h"

namespace orvex::Content {
namespace {

using Config::ContentType;
using Utils::Logger;

constexpr std::string_view magic = "OVXD";
/// No stored file may be larger: the most that one download can bring.
constexpr size_t maxAssetBytes = ink::Network::maxBodyBytes;
/// No id, path or address may be longer.
constexpr size_t maxTextBytes = 64 << 10;
/// A longer store is not read.
constexpr size_t maxFileBytes = 64 << 20;

// The switch has no default, so a compiler that checks enum switches can point out a type added
// later.
const char* TypeName(ContentType type) {
    switch (type) {
        case ContentType::Image:
            return "Image";
        case ContentType::Gif:
            return "Gif";
        case ContentType::Video:
            return "Video";
        case ContentType::Unknown:
            break;
    }
    return "Unknown";
}

/// Appends little-endian numbers and length-prefixed texts.
class RecordWriter {
public:
    template <class Number>
    void Put(Number value) {
        // Shifting the unsigned form puts the lowest byte first on any machine and keeps negative
        // values intact: 258 as a 32-bit number is written as 02 01 00 00.
        auto bits = std::bit_cast<std::make_unsigned_t<Number>>(value);
        for (size_t i = 0; i < sizeof(Number); ++i, bits >>= 8) bytes += static_cast<char>(bits & 0xff);
    }

    void PutText(std::string_view text) {
        Put(static_cast<uint32_t>(text.size()));
        bytes += text;
    }

    std::string bytes;
};

/// Reads what RecordWriter wrote. Every read checks what is left; the first failure names itself and stops the rest.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : rest(bytes) {}

    template <class Number>
    Number Get() {
        // The 0 given after a failure is only a filler, so a caller must ask Failed before it
        // relies on the value.
        if (!Take(sizeof(Number), "a number")) return 0;
        std::make_unsigned_t<Number> bits = 0;
        // Runs from the last byte to the first, since the last one is the highest: 02 01 00 00
        // builds up 0, 0, 1 and then 1 * 256 + 2 = 258.
        for (size_t i = sizeof(Number); i-- > 0;) bits = (bits << 8) | static_cast<unsigned char>(taken[i]);
        return std::bit_cast<Number>(bits);
    }

    std::string_view GetText(size_t cap, const char* what) {
        const uint32_t length = Get<uint32_t>();
        // A length over the cap fails before Take is called, and Take then refuses because of that
        // failure. The message thus names the cap and not the end of the file.
        if (length > cap) Fail(fmt::format("{} of {} bytes is longer than the {} allowed", what, length, cap));
        return Take(length, what) ? taken : std::string_view();
    }

    bool Failed() const { return !problem.empty(); }
    size_t Left() const { return rest.size(); }
    const std::string& Problem() const { return problem; }
    void Fail(std::string why) {
        // The first reason is kept, as later ones would merely follow from it. The text must not
        // be empty, because an empty problem means that nothing has failed.
        if (problem.empty()) problem = std::move(why);
    }

private:
    bool Take(size_t count, const char* what) {
        if (Failed()) return false;
        if (count > rest.size()) {
            Fail(fmt::format("the file ends inside {}", what));
            return false;
        }
        // The view points into the bytes given to the constructor, so they must outlive the reader
        // and the texts it hands out.
        taken = rest.substr(0, count);
        rest.remove_prefix(count);
        return true;
    }

    std::string_view rest;
    std::string_view taken;
    std::string problem;
};

/// The least that one asset takes: the four lengths, the type, the limit and the three wide numbers.
constexpr size_t minAssetBytes = 4 * 4 + 2 * 4 + 3 * 8;

}  // namespace

LocalContent::LocalContent() {
    LoadLocalFiles();
    for (const ContentAsset& asset : _assets) {
        Logger::Info("Asset id: " + asset.Id);
        Logger::Info(fmt::format("Asset type: {}", TypeName(asset.Type)));
        Logger::Info("Asset file path: " + asset.FilePath);
        Logger::Info(fmt::format("Asset bytes count: {}", asset.Bytes.size()));
        Logger::Info(fmt::format("Asset timestamp: {}", asset.FileTimestamp));
        Logger::Info("Asset target url: " + asset.TargetUrl);
        Logger::Info(fmt::format("Asset show limit: {}", asset.ShowLimit));
    }
}

std::filesystem::path LocalContent::FilePath() const {
    return ink::World::Current().Settings().dataDir / fileName;
}

void LocalContent::UpdateAssetsExistance(const std::vector<Config::ContentEntry>& content) {
    // Walking backwards keeps the indexes still to be visited valid, as an erase moves only the
    // elements behind it.
    for (size_t i = _assets.size(); i-- > 0;) {
        const bool listed = std::ranges::any_of(
            content, [&](const Config::ContentEntry& entry) { return entry.Name == _assets[i].Id; });
        if (!listed) _assets.erase(_assets.begin() + static_cast<ptrdiff_t>(i));
    }
    Save();
}

void LocalContent::UpdateAssetMetadata(const Config::ContentEntry& entry) {
    const auto found = std::ranges::find(_assets, entry.Name, &ContentAsset::Id);
    if (found == _assets.end()) return;
    found->Type = entry.Type;
    found->FilePath = entry.FilePath;
    found->FileTimestamp = entry.FileTimestamp;
    // Once the stored timestamp equals the entry's, ContentManager no longer finds the entry newer
    // and does not refresh it again.
    found->MetaTimestamp = entry.MetaTimestamp;
    found->TargetUrl = entry.Url;
    found->ShowLimit = entry.Limit;
    found->ValidTo = entry.ValidTo;
    Save();
}

void LocalContent::SaveAsset(const ContentAsset& asset) {
    Logger::Info("Saving: " + asset.Id);
    const auto found = std::ranges::find(_assets, asset.Id, &ContentAsset::Id);
    if (found != _assets.end()) {
        *found = asset;
    } else {
        _assets.push_back(asset);
    }
    Save();
}

bool LocalContent::GetAsset(const std::string& id, ContentAsset& asset) const {
    const auto found = std::ranges::find(_assets, id, &ContentAsset::Id);
    if (found == _assets.end()) {
        Logger::Error("Couldn't find an asset: " + id);
        asset = {};
        return false;
    }
    asset = *found;
    return true;
}

void LocalContent::Save() {
    const std::error_code error = ink::WriteFileAtomically(FilePath(), Encode(_assets));
    // The error line is written only when Note answers `began`, not for each save that fails.
    if (saveFailures.Note(error) == ink::WriteFailures::began)
        Logger::Error(fmt::format("Couldn't save local content to {}: {}", FilePath().string(), error.message()));
}

void LocalContent::LoadLocalFiles() {
    const std::filesystem::path path = FilePath();
    std::error_code error;
    // No file is the normal state before the first save, so it gets no error line and the list
    // stays empty.
    if (!std::filesystem::exists(path, error)) return;

    const auto bytes = ink::ReadWholeFile(path, maxFileBytes);
    if (!bytes) {
        Logger::Error("Couldn't deserialize local content: the file cannot be read or is too large");
        return;
    }
    Decoded decoded = Decode(*bytes);
    switch (decoded.problem) {
        case Decoded::Problem::None:
            _assets = std::move(decoded.assets);
            Logger::Info(fmt::format("Loaded {} assets from {}", _assets.size(), path.string()));
            break;
        case Decoded::Problem::Foreign:
            Logger::Error("Couldn't load assets from " + path.string());
            break;
        case Decoded::Problem::Damaged:
            Logger::Error("Couldn't deserialize local content: " + decoded.detail);
            break;
    }
}

// A change to the order or width of the fields needs a new `version`, since that number is how
// Decode tells one layout from another.
std::string LocalContent::Encode(const std::vector<ContentAsset>& assets) {
    RecordWriter out;
    out.bytes += magic;
    out.Put(version);
    out.Put(static_cast<uint32_t>(assets.size()));
    for (const ContentAsset& asset : assets) {
        out.PutText(asset.Id);
        out.Put(static_cast<int32_t>(asset.Type));
        out.PutText(asset.FilePath);
        // The asset's bytes take the same length-prefixed path as the texts; the length, not a
        // terminator, marks their end, so zero bytes inside them survive.
        out.PutText(std::string_view(reinterpret_cast<const char*>(asset.Bytes.data()), asset.Bytes.size()));
        out.Put(asset.FileTimestamp);
        out.Put(asset.MetaTimestamp);
        out.PutText(asset.TargetUrl);
        out.Put(asset.ShowLimit);
        out.Put(asset.ValidTo);
    }
    // A member of a local object is not moved on return by itself; without the move the whole
    // encoded store would be copied.
    return std::move(out.bytes);
}

LocalContent::Decoded LocalContent::Decode(std::string_view bytes) {
    Decoded decoded;
    if (!bytes.starts_with(magic)) {
        decoded.problem = Decoded::Problem::Foreign;
        return decoded;
    }
    RecordReader in(bytes.substr(magic.size()));
    // A file that ends inside the version reads as 0 here and counts as foreign, just like one
    // with another version.
    if (in.Get<uint32_t>() != version || in.Failed()) {
        decoded.problem = Decoded::Problem::Foreign;
        return decoded;
    }

    const uint32_t count = in.Get<uint32_t>();
    // Bounds the loop before any asset is read: with 100 bytes left, 100 / 48 allows 2 assets, so
    // a count of 3 fails at once.
    if (!in.Failed() && count > in.Left() / minAssetBytes) {
        in.Fail(fmt::format("{} assets cannot fit into the {} bytes that follow", count, in.Left()));
    }
    for (uint32_t i = 0; i < count && !in.Failed(); ++i) {
        ContentAsset asset;
        asset.Id = in.GetText(maxTextBytes, "an id");
        const auto type = in.Get<int32_t>();
        // The number is checked before the cast. The test relies on Unknown being the lowest
        // enumerator and Video the highest, so a type added outside that range needs a change
        // here.
        if (type < static_cast<int32_t>(ContentType::Unknown) || type > static_cast<int32_t>(ContentType::Video)) {
            in.Fail(fmt::format("asset {} has the unknown type {}", i, type));
        }
        asset.Type = static_cast<ContentType>(type);
        asset.FilePath = in.GetText(maxTextBytes, "a file path");
        const std::string_view data = in.GetText(maxAssetBytes, "a file");
        asset.Bytes.assign(data.begin(), data.end());
        asset.FileTimestamp = in.Get<int64_t>();
        asset.MetaTimestamp = in.Get<int64_t>();
        asset.TargetUrl = in.GetText(maxTextBytes, "an address");
        asset.ShowLimit = in.Get<int32_t>();
        asset.ValidTo = in.Get<int64_t>();
        decoded.assets.push_back(std::move(asset));
    }
    // Leftover bytes mean that the count and the content disagree, so the file is treated as
    // damaged even though every asset was read.
    if (!in.Failed() && in.Left() != 0) in.Fail(fmt::format("{} bytes follow the last asset", in.Left()));
    if (in.Failed()) {
        // Replaces the whole result, including the assets read before the failure and the
        // incomplete one that the loop still appended.
        decoded = Decoded{{}, Decoded::Problem::Damaged, in.Problem()};
    }
    return decoded;
}

}  // namespace orvex::Content
