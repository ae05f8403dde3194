/*
 * Lets a test drive the ads library from a configuration it writes itself and decide how each ad
 * ends. The fixture registers fake adapters, StartLibraryWith turns a list of networks into the
 * JSON served to the library, and Adapter then finds the discovered fakes by class name. A show
 * parks its two callbacks in the fake until Complete or Fail releases one of them. The library has
 * to discover its adapters before Adapter is called, and Register has to come before that
 * discovery.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "orvex/OrvexWorldTest.h"
#include "orvex/ads/AdsInterfaces.h"
#include "orvex/ads/AdsManager.h"

namespace orvex {

/// An adapter that shows at once while `ready`, keeping the callbacks until the test completes or fails the ad.
class FakeAdapter : public Ads::IAdsNetwork, public Ads::IHasInterstitial, public Ads::IHasRewardedVideo {
public:
    void Initialize() override { ++initializations; }
    bool ShowInterstitial(Ads::AdCallback onCompleted, Ads::AdCallback onFailed) override {
        return Show(std::move(onCompleted), std::move(onFailed));
    }
    void PreloadInterstitial() override {}
    bool HasInterstitial() override { return ready; }
    bool ShowRewardedVideo(Ads::AdCallback onCompleted, Ads::AdCallback onFailed) override {
        return Show(std::move(onCompleted), std::move(onFailed));
    }
    void PreloadRewardedVideos() override {}
    bool HasRewardedVideo() override { return ready; }

    void Complete() { End(true); }
    void Fail() { End(false); }

    bool ready = true;
    int initializations = 0;
    int showRequests = 0;
    int shown = 0;

private:
    // A refused show counts as a request only, and its callbacks are dropped uncalled. An accepted
    // show replaces the callbacks of an ad that has not ended yet.
    bool Show(Ads::AdCallback onCompleted, Ads::AdCallback onFailed) {
        ++showRequests;
        if (!ready) return false;
        ++shown;
        completed = std::move(onCompleted);
        failed = std::move(onFailed);
        return true;
    }
    void End(bool success) {
        // The chosen callback is taken out and both slots are emptied before the call, so a
        // callback that shows the next ad does not have its new callbacks wiped afterwards. A
        // second Complete or Fail without a new show does nothing.
        const Ads::AdCallback callback = std::exchange(success ? completed : failed, {});
        completed = failed = {};
        if (callback) callback();
    }

    Ads::AdCallback completed;
    Ads::AdCallback failed;
};

/// One "networks" entry of a test's configuration.
struct ConfiguredNetwork {
    std::string key;  // "network_iid"
    double weight = 1;
    std::string type = "interstitial";
};

/// A library started from a configuration written by the test, with fake adapters registered as "fake::A" and
/// "fake::B" instead of the program's own.
class AdsWorldTest : public OrvexWorldTest {
protected:
    AdsWorldTest() {
        Register(1, "fake::A");
        Register(2, "fake::B");
    }

    static void Register(int rank, const char* className) {
        Ads::AdapterRegistry::Add(
            rank, className, []() -> std::unique_ptr<Ads::IAdsNetwork> { return std::make_unique<FakeAdapter>(); });
    }

    /// Serves the configuration and starts the library; each network key gets its own id.
    void StartLibraryWith(const std::vector<ConfiguredNetwork>& networks,
                          const std::map<std::string, std::string>& meta) {
        nlohmann::json config = {{"app_id", appKey},
                                 {"config_ts", "1"},
                                 {"adn_ts", "1"},
                                 {"cdn_ts", "1"},
                                 {"meta_ts", "1"},
                                 {"networks", nlohmann::json::array()},
                                 {"meta", nlohmann::json::array()}};
        std::map<std::string, int> ids;
        for (const ConfiguredNetwork& network : networks) {
            // The size is read before the insertion, so new keys get 1, 2, 3 and a repeated key
            // keeps its first id: B, A, B, C become 1, 2, 1, 3.
            const int id = ids.try_emplace(network.key, static_cast<int>(ids.size()) + 1).first->second;
            config["networks"].push_back({{"network_id", std::to_string(id)},
                                          {"type_id", network.type == "video" ? "2" : "1"},
                                          {"network_iid", network.key},
                                          {"type_iid", network.type},
                                          {"weight", fmt::format("{}", network.weight)}});
        }
        for (const auto& [key, value] : meta) config["meta"].push_back({{"key", key}, {"value", value}});
        server.Serve(ConfigPath(), {config.dump()});
        // A failed assertion leaves only this helper, so the calling test still runs on.
        ASSERT_EQ(StartLibrary(), true);
    }

    /// The discovered instance of a registered fake.
    static FakeAdapter& Adapter(const std::string& className) {
        // Discovery creates the instances, so the search goes through the manager's bundle. A name
        // that was not discovered throws and ends the test.
        for (Ads::IAdsNetwork* adapter : Ads::AdsManager::GetCachedComponentsBundle().AdsNetworks) {
            if (Ads::AdsManager::ClassNameOf(adapter) == className) return dynamic_cast<FakeAdapter&>(*adapter);
        }
        throw std::runtime_error("no adapter " + className);
    }

    // Counts matching lines, so a text that occurs twice in one line counts once.
    int Count(std::string_view text) const {
        return static_cast<int>(std::ranges::count_if(
            log.lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    /// Counts the callbacks of the requests that use it.
    struct Callbacks {
        // The lambdas keep a pointer to this object, so it must stay in place for as long as an
        // adapter may hold them.
        int completed = 0;
        int failed = 0;
        Ads::AdCallback OnCompleted() {
            return [this] { ++completed; };
        }
        Ads::AdCallback OnFailed() {
            return [this] { ++failed; };
        }
    };

    // Being a member, the scope is open before the constructor's body runs, so both Register calls
    // land inside it.
    Ads::AdapterRegistry::Scope registry;
};

}  // namespace orvex
