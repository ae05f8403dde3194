#pragma once

#include <string>

namespace orvex {

/// The values of a deployment: endpoints, keys and ad unit names, none of them compiled in:
/// `ink::Service<ServicesSettings>()`.
///
/// A new one reads the content file "services/settings.json", then "services.json" in the player's data folder, whose
/// fields override the content's one by one. A file that is damaged, or holds an address that is neither http, https
/// nor "bundled:" or a template without "{0}", is logged as one error and changes nothing. A test may install its own
/// before anything asks.
///
/// Keys and unit ids must never reach a log line.
struct ServicesSettings {
    /// Reads the files.
    ServicesSettings();
    /// The values as given, reading nothing.
    struct Unread {};
    explicit ServicesSettings(Unread) {}

    std::string configUrlTemplate;             // {0} is the application key
    std::string testServerPathTemplate;        // {0} is a content file's path
    std::string productionServerPathTemplate;  // {0} is a content file's path
    std::string privacyPolicyUrl;

    std::string applicationKey;
    std::string videoAdsGameId;
    std::string interstitialUnitName;
    std::string rewardedUnitName;
    std::string bannerUnitName;
    std::string mediationInterstitialUnitId;
    std::string mediationRewardedUnitId;
    std::string mediationBannerUnitId;
    std::string mediationSdkKey;  // held by the mediation adapter; the SDK reads its own from its settings
    /// The keys the configuration names networks by, and the game registers their adapters under.
    std::string videoAdsNetworkKey;
    std::string mediationNetworkKey;
    std::string attributionKey;               // this platform's
    std::string attributionKeyOtherPlatform;  // the other phone platform's

    /// Fills in the fields a JSON object names. Gives the error, or an empty text when all of it was taken; on an error
    /// nothing is changed.
    std::string Merge(const std::string& jsonText);

    /// The address with the application key shown as "…", for log lines.
    std::string Redacted(std::string url) const;
};

}  // namespace orvex
