#include "orvex/config/ConfigurationDownloader.h"

#include "engine/scene/World.h"
#include "engine/storage/JsonText.h"
#include "orvex/Orvex.h"
#include "orvex/OrvexDataDownloader.h"
#include "orvex/OrvexSettings.h"
#include "orvex/config/ConfigurationBackup.h"
#include "orvex/utils/Logger.h"

namespace orvex::Config {
namespace {

/// Owns the downloader's subscription to the data downloader while a configuration is on its way.
struct DownloaderState : ink::Trackable {};

}  // namespace

void ConfigurationDownloader::Download(const std::string& appKey) {
    std::string url = OrvexSettings::ConfigUrlTemplate();
    if (const auto slot = url.find("{0}"); slot != std::string::npos) url.replace(slot, 3, appKey);
    DownloadFromUrl(url);
}

void ConfigurationDownloader::DownloadFromUrl(const std::string& url) {
    OrvexDataDownloader::OnDataDownloadCompleted.Subscribe(&ink::Service<DownloaderState>(), &OnDownloadCompleted);
    Orvex::DataDownloader().Download(ConfigDataId, url);
}

void ConfigurationDownloader::OnDownloadCompleted(const DownloadedData& data) {
    if (data.DataId != ConfigDataId) return;
    DownloadConfigResult result;
    // A text that does not read counts as a failed download: the run goes on with the last good one.
    const std::string downloaded(data.Data.begin(), data.Data.end());
    result.Success = data.Success && LoadJson(downloaded, result.ConfigurationJson);
    if (result.Success) result.BackupCandidate = downloaded;
    if (!result.Success) {
        Utils::Logger::Info("Couldn't download config file, trying to reach a backup");
        result.Success = LoadJson(ConfigurationBackup::GetLastSavedConfig(), result.ConfigurationJson);
    }
    if (!result.Success) result.ConfigurationJson = {};
    OrvexDataDownloader::OnDataDownloadCompleted.Unsubscribe(&ink::Service<DownloaderState>());
    OnDownloadConfigCompleted.Raise(result);
}

bool ConfigurationDownloader::LoadJson(const std::string& json, ConfigurationJson& structure) {
    if (json.empty()) return false;
    try {
        structure = ink::ParseJsonText(json);
        // The typed checks take an object; anything else is not a configuration.
        if (!structure.is_object()) throw std::invalid_argument("the configuration is not a JSON object");
    } catch (const std::exception& exception) {
        Utils::Logger::Error(exception.what());
        return false;
    }
    return true;
}

}  // namespace orvex::Config
