#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "orvex/config/Configuration.h"

namespace orvex {

struct SupportedAdsType;
struct SupportedAdsNetwork;
class OrvexDataDownloader;
class OrvexCoroutineRunner;

namespace Content {
struct ContentAsset;
}
namespace CrossPromo {
class CrossPromoData;
}

/// The library's front: it downloads the remote configuration once per run, keeps the last one that read as JSON as a
/// fallback, and starts the ad networks, the content store and the cross-promotion from it. All of its state is the
/// current world's, so each boot starts with nothing.
class Orvex {
public:
    /// Raised once per download: true when a configuration (downloaded or the backup) was parsed.
    static inline ink::Event<bool> OnInitializationCompleted;
    /// The content store finished a batch of downloads.
    static inline ink::Event<> OnContentDownloaded;
    /// The cross-promotion picked its current item.
    static inline ink::Event<> OnCrossPromoReady;

    /// Starts the download. In debug mode `appKey` is the whole address to fetch; otherwise the configuration
    /// template is filled with it.
    static void Initialize(const std::string& appKey, bool debugMode);

    /// A configuration was parsed.
    static bool Initialized();
    static bool DebugMode();
    /// The configuration's application key; empty before there is one.
    static std::string AppKey();

    static bool EnableInfoLogs();
    static void SetEnableInfoLogs(bool value);
    static bool EnableErrorLogs();
    static void SetEnableErrorLogs(bool value);

    /// The persistent downloader, made on first use.
    static OrvexDataDownloader& DataDownloader();
    /// The persistent routine host, made on first use.
    static OrvexCoroutineRunner& CoroutineRunner();

    // The configuration's metadata. Without a configuration there are no keys.
    static bool HasMetadataKey(const std::string& key);
    /// The first entry's value.
    static std::optional<std::string> GetMetadataValueRaw(const std::string& key);
    /// The value as an int, long, float or double: invariant form first, then the device's regional one. The default
    /// stands in for a missing value and, with an error line, for one that does not read.
    template <class T>
    static T GetMetadataValue(const std::string& key, T defaultValue);
    /// Replaces the value, or appends the entry. Does nothing while no configuration was parsed.
    static void SetMetadataValue(const std::string& key, const std::string& value);

    // The configuration's ad networks. Without a configuration nothing is supported.
    static std::vector<SupportedAdsType> SupportedAdsTypes();
    static std::vector<SupportedAdsNetwork> SupportedAdsNetworks();
    static std::vector<SupportedAdsNetwork> GetSupportedAdsNetworksForType(const std::string& adTypeName);
    static SupportedAdsNetwork NextAdNetworkForType(int adTypeId);
    static SupportedAdsNetwork NextAdNetworkForType(const std::string& adTypeName);
    static bool IsAdTypeSupported(const std::string& adTypeName);
    static bool IsAdNetworkSupported(const std::string& networkName);
    static void ReportAdNetworkSuccess(const std::string& adTypeName, const std::string& networkName);
    static void ReportAdNetworkFail(const std::string& adTypeName, const std::string& networkName);

    // Content.
    static bool IsContentManagerReady();
    static bool GetAsset(const std::string& id, Content::ContentAsset& asset);
    /// The debug or production content address of a file. Nothing for a path that would leave the endpoint's folder.
    static std::optional<std::string> GetUrlFromFilePath(const std::string& filePath);

    // Cross-promotion.
    static bool CrossPromoInitialized();
    /// Counts as one showing. Null without a current promotion.
    static std::shared_ptr<CrossPromo::CrossPromoData> GetPromoData();
    static void CrossPromoAdClicked(const CrossPromo::CrossPromoData* data);

    /// Shows the library's own privacy notice; its first button opens the privacy policy. Gives true.
    static bool ShowGdprWindow();
};

}  // namespace orvex
