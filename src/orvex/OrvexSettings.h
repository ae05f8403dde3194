#pragma once

#include <string>

namespace orvex::OrvexSettings {

inline constexpr const char* LoggerPrefix = "<color=white>orvex</color>:";
inline constexpr double DefaultInterstitialDelay = 60.0;  // seconds
inline constexpr const char* AdsBehaviourKey = "show_type";
inline constexpr const char* ConfigPrefsKey = "_orvex_config_backup";
inline constexpr const char* InterstitialAdTypeString = "interstitial";
inline constexpr const char* RewardedAdTypeString = "video";
inline constexpr const char* InterstitialDelayKey = "interstitial_delay";
inline constexpr const char* InterstitialDelayKeyLocationTemplate = "interstitial_{0}_delay";
inline constexpr const char* InterstitialFirstBootKey = "interstitial_first_boot";
inline constexpr const char* LocalAssetsFileName = "OrvexData.dat";
inline constexpr const char* GDPRMessage =
    "We don\u2019t collect your personal data, however our ads suppliers may use them to personalise ads for you. Our "
    "analytics partners may collect some of the usage data to enable us improving the application. You\u2019ll find "
    "links to our partners\u2019 privacy policies in our Privacy Policy.\nYou can opt-out ads tracking and disable "
    "analytics from settings. By pressing OK you agree that this usage data may be used for some analysis and "
    "improvements of this application.";

// The addresses belong to the deployment and come from the services settings. Each template has one "{0}".

/// The configuration's address; {0} is the application key.
std::string ConfigUrlTemplate();
/// The content endpoint in debug mode; {0} is the file's path.
std::string TestServerPathTemplate();
/// The content endpoint; {0} is the file's path.
std::string ProductionServerPathTemplate();
std::string PrivacyPolicyURL();

}  // namespace orvex::OrvexSettings
