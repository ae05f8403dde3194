#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvex::Config {

/// The kind of file a content entry names.
enum class ContentType { Unknown = 0, Image = 1, Gif = 2, Video = 3 };

/// One ad network serving one ad type, with its share of the requests.
struct AdsNetworkInfo {
    int Id = 0;               // "network_id"
    int TypeId = 0;           // "type_id"
    std::string NetworkName;  // "network_iid": the key the game registers the network's adapter under
    std::string TypeName;     // "type_iid": "interstitial" or "video"
    double Weight = 0;        // "weight"
};

/// A downloadable asset. Numbers that did not read stay 0.
struct ContentEntry {
    std::string Name;  // the asset's id
    ContentType Type = ContentType::Unknown;
    std::string FilePath;  // relative to the content endpoint
    int64_t ValidTo = 0;   // Unix seconds; 0 for no end
    int Limit = 0;         // how often it may be shown
    std::string Url;       // where a tap on it leads
    int64_t MetaTimestamp = 0;
    int64_t FileTimestamp = 0;
};

/// A free-form value the server sets for the game.
struct MetadataEntry {
    std::string Key;
    std::string Value;
};

/// The typed remote configuration. The timestamps are kept, never compared.
struct Configuration {
    std::string ApplicationKey;
    int64_t ConfigurationTimestamp = 0;
    int64_t AdsNetworksTimestamp = 0;
    int64_t ContentTimestamp = 0;
    int64_t MetadataTimestamp = 0;
    std::vector<AdsNetworkInfo> AdsNetworks;
    std::vector<ContentEntry> Content;
    std::vector<MetadataEntry> Metadata;
};

/// The configuration text as read, before its typed checks.
using ConfigurationJson = nlohmann::json;

struct DownloadConfigResult {
    bool Success = false;
    nlohmann::json ConfigurationJson;  // empty on failure
    /// The downloaded text, to be kept as the backup once it has parsed; empty when the structure came from the
    /// backup or from nothing.
    std::string BackupCandidate;
};

}  // namespace orvex::Config

namespace orvex {

/// The end of one request of the data downloader.
struct DownloadedData {
    std::string DataId;         // names the request, so that each listener tells its own
    std::vector<uint8_t> Data;  // none on failure
    bool Success = false;
};

}  // namespace orvex
