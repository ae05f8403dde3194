#pragma once

#include <string>

#include "engine/base/Event.h"
#include "orvex/config/Configuration.h"

namespace orvex::Config {

/// Fetches the configuration text, falls back to the backup when that fails, and announces the structure.
class ConfigurationDownloader {
public:
    /// The data downloader's request id of the configuration.
    static constexpr const char* ConfigDataId = "_orvex_config";

    /// Raised once per download, with the JSON or, on failure, an empty structure.
    static inline ink::Event<const DownloadConfigResult&> OnDownloadConfigCompleted;

    /// Fills the configuration template with the key.
    static void Download(const std::string& appKey);
    static void DownloadFromUrl(const std::string& url);
    /// Takes the configuration's completion. A failed download, or a text that does not read as a JSON object, gives
    /// way to the backup.
    static void OnDownloadCompleted(const DownloadedData& data);
    /// Reads the text as a JSON object. It stores nothing: a downloaded text becomes the backup only once the facade
    /// has parsed it, so a configuration that fails its checks never replaces the last good one.
    static bool LoadJson(const std::string& json, ConfigurationJson& structure);
};

}  // namespace orvex::Config
