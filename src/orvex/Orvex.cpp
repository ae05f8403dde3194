/*
 * Puts one static facade in front of configuration, metadata, ads, content and cross-promotion,
 * with what it keeps in a single OrvexState service. Initialize starts a configuration download,
 * and OnDownloadConfigCompleted builds the parts from its result and raises
 * OnInitializationCompleted. Until a configuration has parsed, the queries for metadata, ads and
 * content answer with empty or default values, so callers may ask early but cannot tell "not there
 * yet" from "none".
 */
#include "orvex/Orvex.h"

#include <fmt/format.h>

#include "engine/net/Url.h"
#include "engine/platform/Browser.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "orvex/OrvexCoroutineRunner.h"
#include "orvex/OrvexDataDownloader.h"
#include "orvex/OrvexSettings.h"
#include "orvex/ServicesSettings.h"
#include "orvex/ads/AdsNetworksSystem.h"
#include "orvex/ads/OrvexAdsManager.h"
#include "orvex/config/ConfigurationBackup.h"
#include "orvex/config/ConfigurationDownloader.h"
#include "orvex/config/ConfigurationParser.h"
#include "orvex/content/ContentManager.h"
#include "orvex/crosspromo/CrossPromoManager.h"
#include "orvex/messages/NativeMessages.h"
#include "orvex/utils/Logger.h"
#include "orvex/utils/NumberText.h"

namespace orvex {
namespace {

using Utils::Logger;

/// Everything the facade keeps for a run.
struct OrvexState : ink::Trackable {
    std::optional<Config::Configuration> configuration;  // none until the first download has ended
    // Null until a configuration has parsed, which is why each ad query below tests it first.
    std::unique_ptr<AdsNetworksSystem> adsNetworksSystem;
    bool parsed = false;  // the configuration read through, so it has its metadata list
    bool initialized = false;
    bool debugMode = false;
    ink::Ref<OrvexDataDownloader> dataDownloader;
    ink::Ref<OrvexCoroutineRunner> coroutineRunner;
    // Declared before crossPromoManager and therefore destroyed after it. A listener set up in
    // StartContent holds references to both.
    std::unique_ptr<Content::ContentManager> contentManager;
    std::unique_ptr<CrossPromo::CrossPromoManager> crossPromoManager;
};

OrvexState& State() {
    return ink::Service<OrvexState>();
}

/// The metadata list, which only a parsed configuration has.
std::vector<Config::MetadataEntry>* Metadata() {
    OrvexState& state = State();
    // parsed is set only after the configuration has been filled, so the optional holds a value
    // whenever it is dereferenced here.
    return state.parsed ? &state.configuration->Metadata : nullptr;
}

/// A root object of the scene that lives for the rest of the run.
template <class T>
T& Persistent(ink::Ref<T>& kept, const char* name) {
    if (!kept) kept = &ink::SceneObject::Create(name).AddComponent<T>();
    return *kept;
}

/// Starts the content store and the cross-promotion from a parsed configuration.
void StartContent(OrvexState& state) {
    state.contentManager = std::make_unique<Content::ContentManager>(state.configuration->Content);
    state.crossPromoManager = std::make_unique<CrossPromo::CrossPromoManager>();
    Content::ContentManager& content = *state.contentManager;
    CrossPromo::CrossPromoManager& crossPromo = *state.crossPromoManager;
    // The facade's listeners hear of new content before the cross-promotion is fed with it.
    content.OnContentDownloaded.Subscribe(&state, [] { Orvex::OnContentDownloaded.Raise(); });
    crossPromo.OnInitialized.Subscribe(&state, [] { Orvex::OnCrossPromoReady.Raise(); });
    // Both references point at objects owned by the state, so they stay valid only as long as the
    // two managers are not replaced.
    content.OnContentDownloaded.Subscribe(
        &state, [&content, &crossPromo] { crossPromo.FeedWithAssets(content.GetAllAssets()); });
    // Process comes last so that content reported during the call itself already reaches every
    // listener above.
    content.Process();
}

// Ends in one of three ways: no download, a download that does not parse, or a parsed
// configuration. Each initializes the ads manager and then raises OnInitializationCompleted, with
// true only for the last, so a listener gets its answer in every case.
void OnDownloadConfigCompleted(const Config::DownloadConfigResult& result) {
    OrvexState& state = State();
    // Set before the result is examined, so even a failed download leaves a default configuration
    // in place of none.
    state.configuration = Config::Configuration{};
    if (!result.Success) {
        Logger::Error("couldn't download any config. default behaviour is enabled.");
        Ads::OrvexAdsManager::Initialize();
        Orvex::OnInitializationCompleted.Raise(false);
        return;
    }
    // The replace handler puts a substitute character where the text is not valid UTF-8; the
    // library's default handler would throw there and end the initialization for the sake of a log
    // line.
    const std::string written = result.ConfigurationJson.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    Logger::Info(ink::Service<ServicesSettings>().Redacted(written));
    const bool parsed = Config::ConfigurationParser::Parse(result.ConfigurationJson, *state.configuration);
    if (parsed) {
        // Submitted only after parsing has succeeded, so a configuration that cannot be read does
        // not become the backup. An empty candidate means there is nothing to submit.
        if (!result.BackupCandidate.empty()) Config::ConfigurationBackup::SubmitConfig(result.BackupCandidate);
        // Set ahead of StartContent, so listeners called from within it can already read metadata.
        // Initialized() still answers false to them, since that flag follows at the end.
        state.parsed = true;
        state.adsNetworksSystem = std::make_unique<AdsNetworksSystem>(state.configuration->AdsNetworks);
        StartContent(state);
        Logger::Info("successfully initialized");
        state.initialized = true;
    } else {
        Logger::Error("couldn't parse configuration json object!");
    }
    // Runs after the networks system has been built, so on the parsed path the ads manager can
    // already query the facade for networks.
    Ads::OrvexAdsManager::Initialize();
    Orvex::OnInitializationCompleted.Raise(parsed);
}

}  // namespace

void Orvex::Initialize(const std::string& appKey, bool debugMode) {
    OrvexState& state = State();
    state.debugMode = debugMode;
    // Subscribed before the download starts, so a result delivered during the call is not missed.
    // The debug flag is stored earlier still, for GetUrlFromFilePath to choose the server by.
    Config::ConfigurationDownloader::OnDownloadConfigCompleted.Subscribe(&state, &OnDownloadConfigCompleted);
    if (debugMode) {
        Config::ConfigurationDownloader::DownloadFromUrl(appKey);
    } else {
        Config::ConfigurationDownloader::Download(appKey);
    }
}

bool Orvex::Initialized() {
    return State().initialized;
}
bool Orvex::DebugMode() {
    return State().debugMode;
}

std::string Orvex::AppKey() {
    const auto& configuration = State().configuration;
    // This is the key named in the configuration, not the one passed to Initialize, and it is
    // empty until a download has ended.
    return configuration ? configuration->ApplicationKey : std::string();
}

bool Orvex::EnableInfoLogs() {
    return Logger::EnableInfos();
}
void Orvex::SetEnableInfoLogs(bool value) {
    Logger::SetEnableInfos(value);
}
bool Orvex::EnableErrorLogs() {
    return Logger::EnableErrors();
}
void Orvex::SetEnableErrorLogs(bool value) {
    Logger::SetEnableErrors(value);
}

OrvexDataDownloader& Orvex::DataDownloader() {
    return Persistent(State().dataDownloader, "[OrvexDataDownloader]");
}

OrvexCoroutineRunner& Orvex::CoroutineRunner() {
    return Persistent(State().coroutineRunner, "[OrvexCoroutineRunner]");
}

bool Orvex::HasMetadataKey(const std::string& key) {
    const auto* metadata = Metadata();
    return metadata && std::ranges::any_of(*metadata, [&](const Config::MetadataEntry& e) { return e.Key == key; });
}

std::optional<std::string> Orvex::GetMetadataValueRaw(const std::string& key) {
    const auto* metadata = Metadata();
    if (!metadata) return std::nullopt;
    // The first entry with the key wins if there are several, and SetMetadataValue changes that
    // same one. An entry with empty text is returned as an empty string, not as nullopt.
    const auto found = std::ranges::find(*metadata, key, &Config::MetadataEntry::Key);
    if (found == metadata->end()) return std::nullopt;
    return found->Value;
}

// A missing key gives the default silently, while text that fails to convert gives the default and
// logs an error.
template <class T>
T Orvex::GetMetadataValue(const std::string& key, T defaultValue) {
    const auto raw = GetMetadataValueRaw(key);
    if (!raw) return defaultValue;
    try {
        return Utils::ParseNumberText<T>(*raw);
    } catch (const std::exception& exception) {
        Logger::Error(fmt::format("GetMetadataValue converting error: {}", exception.what()));
        return defaultValue;
    }
}

// The template's body is visible only in this source file, so other files can link against just
// these four types. A further type needs its own line here.
template int Orvex::GetMetadataValue<int>(const std::string&, int);
template long Orvex::GetMetadataValue<long>(const std::string&, long);
template float Orvex::GetMetadataValue<float>(const std::string&, float);
template double Orvex::GetMetadataValue<double>(const std::string&, double);

void Orvex::SetMetadataValue(const std::string& key, const std::string& value) {
    auto* metadata = Metadata();
    // Before a configuration has parsed, the value is dropped without a log line. Later calls
    // change only the list in memory.
    if (!metadata) return;
    const auto found = std::ranges::find(*metadata, key, &Config::MetadataEntry::Key);
    if (found != metadata->end()) {
        found->Value = value;
    } else {
        metadata->push_back({key, value});
    }
}

std::vector<SupportedAdsType> Orvex::SupportedAdsTypes() {
    const auto& ads = State().adsNetworksSystem;
    return ads ? ads->SupportedAdsTypes() : std::vector<SupportedAdsType>{};
}

std::vector<SupportedAdsNetwork> Orvex::SupportedAdsNetworks() {
    const auto& ads = State().adsNetworksSystem;
    return ads ? ads->SupportedAdsNetworks() : std::vector<SupportedAdsNetwork>{};
}

std::vector<SupportedAdsNetwork> Orvex::GetSupportedAdsNetworksForType(const std::string& adTypeName) {
    const auto& ads = State().adsNetworksSystem;
    return ads ? ads->GetSupportedAdsNetworksForType(adTypeName) : std::vector<SupportedAdsNetwork>{};
}

SupportedAdsNetwork Orvex::NextAdNetworkForType(int adTypeId) {
    const auto& ads = State().adsNetworksSystem;
    // Without a networks system the answer is a default-constructed network, so a caller has to
    // check what it got before using it.
    return ads ? ads->NextAdNetworkForType(adTypeId) : SupportedAdsNetwork{};
}

SupportedAdsNetwork Orvex::NextAdNetworkForType(const std::string& adTypeName) {
    const auto& ads = State().adsNetworksSystem;
    return ads ? ads->NextAdNetworkForType(adTypeName) : SupportedAdsNetwork{};
}

bool Orvex::IsAdTypeSupported(const std::string& adTypeName) {
    // The list is returned by value, so it is held in a local: the search result and end() must
    // come from the same vector, and two calls would give two.
    const auto types = SupportedAdsTypes();
    return std::ranges::find(types, adTypeName, &SupportedAdsType::TypeName) != types.end();
}

bool Orvex::IsAdNetworkSupported(const std::string& networkName) {
    const auto networks = SupportedAdsNetworks();
    return std::ranges::find(networks, networkName, &SupportedAdsNetwork::NetworkName) != networks.end();
}

void Orvex::ReportAdNetworkSuccess(const std::string& adTypeName, const std::string& networkName) {
    // Reports that arrive before the networks system exists are dropped, not queued.
    if (const auto& ads = State().adsNetworksSystem) ads->ReportAdNetworkSuccess(adTypeName, networkName);
}

void Orvex::ReportAdNetworkFail(const std::string& adTypeName, const std::string& networkName) {
    if (const auto& ads = State().adsNetworksSystem) ads->ReportAdNetworkFail(adTypeName, networkName);
}

std::optional<std::string> Orvex::GetUrlFromFilePath(const std::string& filePath) {
    // Escaping comes before the path enters the template, and a path that would climb out of its
    // folder is refused here.
    const auto escaped = ink::Url::EscapePath(filePath);
    if (!escaped) {
        Logger::Error(fmt::format("the content path \"{}\" would leave its folder", filePath));
        return std::nullopt;
    }
    std::string url =
        DebugMode() ? OrvexSettings::TestServerPathTemplate() : OrvexSettings::ProductionServerPathTemplate();
    const auto slot = url.find("{0}");
    if (slot == std::string::npos) return std::nullopt;
    // The 3 is the length of "{0}", and only the first slot is filled: "base/{0}/end" with
    // "a/b.png" becomes "base/a/b.png/end". A template without a slot gives nullopt.
    return url.replace(slot, 3, *escaped);
}

bool Orvex::IsContentManagerReady() {
    // True as soon as the manager exists, which is before its content has necessarily arrived.
    return State().contentManager != nullptr;
}

bool Orvex::GetAsset(const std::string& id, Content::ContentAsset& asset) {
    const auto& manager = State().contentManager;
    if (!manager) {
        // Cleared so that a caller reusing the variable does not take an earlier asset for this
        // one.
        asset = {};
        return false;
    }
    return manager->GetAsset(id, asset);
}

bool Orvex::CrossPromoInitialized() {
    const auto& manager = State().crossPromoManager;
    return manager && manager->Ready();
}

namespace {

// Shared by the two calls below, so that using the cross-promotion too early leaves an error in
// the log; CrossPromoInitialized asks quietly instead.
CrossPromo::CrossPromoManager* CrossPromoManagerOrError() {
    CrossPromo::CrossPromoManager* manager = State().crossPromoManager.get();
    if (!manager) Logger::Error("Couldn't access CrossPromoManager, probably Orvex is not initialized!");
    return manager;
}

}  // namespace

std::shared_ptr<CrossPromo::CrossPromoData> Orvex::GetPromoData() {
    CrossPromo::CrossPromoManager* manager = CrossPromoManagerOrError();
    return manager ? manager->GetPromoData() : nullptr;
}

void Orvex::CrossPromoAdClicked(const CrossPromo::CrossPromoData* data) {
    if (CrossPromo::CrossPromoManager* manager = CrossPromoManagerOrError()) manager->CrossPromoAdClicked(data);
}

bool Orvex::ShowGdprWindow() {
    NativeMessages::NativeMessagesEvents::OnDialogPopUpButtonPressed.Subscribe(&State(), [](int buttonIndex) {
        Logger::Info(fmt::format("OnDialogButton Pressed: {}", buttonIndex));
        // Index 0 is taken as the "Privacy Policy" button, the first of the two labels passed to
        // ShowDialog, so swapping the labels would require changing this test. Other buttons are
        // only logged.
        if (buttonIndex == 0) ink::Service<ink::Browser>().Open(OrvexSettings::PrivacyPolicyURL());
    });
    NativeMessages::Messages::Instance().ShowDialog("Important", OrvexSettings::GDPRMessage, "Privacy Policy", "Ok");
    // The result does not tell which button was pressed; that arrives through the event.
    return true;
}

}  // namespace orvex
