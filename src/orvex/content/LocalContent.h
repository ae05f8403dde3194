#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/WriteFailures.h"
#include "orvex/OrvexSettings.h"
#include "orvex/content/ContentAsset.h"

namespace orvex::Config {
struct ContentEntry;
}

namespace orvex::Content {

/// The assets kept on the device between runs, in the order they were first stored, and their file "OrvexData.dat"
/// in the data folder. The file is read once, when the store is made, and written whole after every change.
///
/// The file is a fixed record layout, never a general object reader: the magic "OVXD", a 32-bit version, the count
/// of assets, then per asset its nine fields in order, texts and bytes behind a 32-bit length, numbers little-endian.
/// Every length is checked against what is left of the file and against a cap, so a damaged or foreign file reads as
/// empty; the next save replaces it.
class LocalContent {
public:
    static constexpr std::string_view fileName = OrvexSettings::LocalAssetsFileName;
    static constexpr uint32_t version = 1;

    /// Loads the file and logs what it holds.
    LocalContent();

    const std::vector<ContentAsset>& Assets() const { return _assets; }
    std::filesystem::path FilePath() const;

    /// Drops, from the last to the first, every asset that no entry names, and saves.
    void UpdateAssetsExistance(const std::vector<Config::ContentEntry>& content);
    /// Takes everything but the id and the bytes from the entry into the asset of its name, and saves.
    void UpdateAssetMetadata(const Config::ContentEntry& entry);
    /// Replaces the asset of the same id, or appends it, and saves.
    void SaveAsset(const ContentAsset& asset);
    /// The first asset of that id; false, with an empty asset and an error line, when there is none.
    bool GetAsset(const std::string& id, ContentAsset& asset) const;
    std::vector<ContentAsset> GetAllAssets() const { return _assets; }
    void Save();
    void LoadLocalFiles();

    /// The file's bytes for these assets.
    static std::string Encode(const std::vector<ContentAsset>& assets);
    /// What a file's bytes hold: the assets, or why there are none.
    struct Decoded {
        enum class Problem { None, Foreign, Damaged };

        std::vector<ContentAsset> assets;
        Problem problem = Problem::None;
        std::string detail;  // what is wrong with a damaged file
    };
    /// Takes only a whole file of this layout and version.
    static Decoded Decode(std::string_view bytes);

private:
    std::vector<ContentAsset> _assets;
    ink::WriteFailures saveFailures;
};

}  // namespace orvex::Content
