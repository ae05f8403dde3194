#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orvex/ads/AdsShowBehaviours.h"
#include "orvex/config/Configuration.h"

namespace orvex {

struct SupportedAdsType {
    int TypeId = 0;
    std::string TypeName;
};

/// A network that may be asked; an id of −1 with an empty name is none.
struct SupportedAdsNetwork {
    int NetworkId = -1;
    std::string NetworkName;
};

/// The configured networks of one ad type, in configuration order, with the behaviour that picks among them.
struct AdsNetworksGroup {
    int TypeId = 0;
    std::string TypeName;
    std::vector<Config::AdsNetworkInfo> Networks;
    std::unique_ptr<AdsNetworks::IAdsShowBehaviour> _showBehaviour;
    std::vector<SupportedAdsNetwork> CachedNetworks;
};

/// The configuration's ad networks grouped by ad type, in order of first appearance. The facade Orvex holds the one
/// of the current configuration and forwards to it.
class AdsNetworksSystem {
public:
    /// Each group's behaviour comes from AdsShowBehaviourFactory, so the metadata must be there already.
    explicit AdsNetworksSystem(std::vector<Config::AdsNetworkInfo> networks);

    /// One per group.
    const std::vector<SupportedAdsType>& SupportedAdsTypes() const { return _supportedAdsTypes; }
    /// One per network id, in configuration order.
    const std::vector<SupportedAdsNetwork>& SupportedAdsNetworks() const { return _supportedAdsNetworks; }
    /// Empty for a type without a group.
    std::vector<SupportedAdsNetwork> GetSupportedAdsNetworksForType(const std::string& adTypeName) const;
    /// The network to ask next, or none (logged) for a type without a group or with nothing to offer.
    SupportedAdsNetwork NextAdNetworkForType(int adTypeId);
    SupportedAdsNetwork NextAdNetworkForType(const std::string& adTypeName);
    /// Tells the type's behaviour how its network did; an unknown network changes nothing.
    void ReportAdNetworkSuccess(const std::string& adTypeName, const std::string& networkName);
    void ReportAdNetworkFail(const std::string& adTypeName, const std::string& networkName);

private:
    AdsNetworksGroup* FindGroup(const std::string& adTypeName);
    static const Config::AdsNetworkInfo* FindNetwork(const AdsNetworksGroup& group, const std::string& networkName);

    std::vector<AdsNetworksGroup> _groups;
    std::vector<Config::AdsNetworkInfo> _allNetworks;
    std::vector<SupportedAdsType> _supportedAdsTypes;
    std::vector<SupportedAdsNetwork> _supportedAdsNetworks;
};

}  // namespace orvex
