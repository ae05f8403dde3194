#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::Ads {

/// A parameterless callback of an ad request; either may be empty.
using AdCallback = std::function<void()>;

/// One ad network's adapter. Every adapter implements this and any of the three interfaces below; the ad manager
/// creates one instance of each registered adapter class and sorts it by those interfaces.
class IAdsNetwork {
public:
    virtual ~IAdsNetwork() = default;

    virtual void Initialize() = 0;
};

/// A show call returns true only when the ad was handed to the network's SDK; exactly one of the two callbacks then
/// follows on a later frame. A show call that returns false calls neither and starts loading another ad, so that a
/// later attempt may succeed.
class IHasInterstitial {
public:
    virtual ~IHasInterstitial() = default;

    virtual bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) = 0;
    virtual void PreloadInterstitial() = 0;
    virtual bool HasInterstitial() = 0;
};

/// As IHasInterstitial, for rewarded videos: the completion callback is the reward.
class IHasRewardedVideo {
public:
    virtual ~IHasRewardedVideo() = default;

    virtual bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) = 0;
    virtual void PreloadRewardedVideos() = 0;
    virtual bool HasRewardedVideo() = 0;
};

class IHasBanner {
public:
    virtual ~IHasBanner() = default;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

/// Every adapter class compiled into the program, in a fixed order. An adapter's source file joins it with
/// ORVEX_REGISTER_ADS_NETWORK; the rank, not the link order, decides where it stands. A class is known by its full
/// name with namespaces ("orvex::Ads::Networks::AdsNetworkVideoSdk"): that is the name a configuration may give
/// for it, and the name OrvexAdsManager::SetIdForAd takes.
namespace AdapterRegistry {

using Factory = std::unique_ptr<IAdsNetwork> (*)();

/// The ranks of the adapters the program ships with.
inline constexpr int videoAdsRank = 100;
inline constexpr int mediationRank = 200;

struct Entry {
    int Rank = 0;
    std::string ClassName;
    Factory Create = nullptr;
};

/// Adds a class; a name that is already there is refused (false).
bool Add(int rank, std::string_view className, Factory factory);
/// Ordered by rank, then by the order of adding.
std::vector<Entry> Entries();
bool Contains(std::string_view className);

/// While one lives, the registry holds only what was added since it was made, and the program's own adapters are
/// out of the way; its end brings them back. Tests register their small fake adapters inside one.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    std::vector<Entry> _saved;
};

}  // namespace AdapterRegistry

}  // namespace orvex::Ads

/// Registers an adapter class for discovery. It stands in the class's source file, at namespace scope, with the
/// class's full name: ORVEX_REGISTER_ADS_NETWORK(orvex::Ads::AdapterRegistry::videoAdsRank,
/// orvex::Ads::Networks::AdsNetworkVideoSdk);
#define ORVEX_REGISTER_ADS_NETWORK(rank, Class) ORVEX_REGISTER_ADS_NETWORK_AT(rank, Class, __COUNTER__)
#define ORVEX_REGISTER_ADS_NETWORK_AT(rank, Class, counter) ORVEX_REGISTER_ADS_NETWORK_NAMED(rank, Class, counter)
#define ORVEX_REGISTER_ADS_NETWORK_NAMED(rank, Class, counter)                                                  \
    [[maybe_unused]] static const bool orvexAdsNetworkRegistered##counter = ::orvex::Ads::AdapterRegistry::Add( \
        rank, #Class, []() -> std::unique_ptr<::orvex::Ads::IAdsNetwork> { return std::make_unique<Class>(); })
