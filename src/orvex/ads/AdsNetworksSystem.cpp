/*
 * Sorts the configured ad networks into one group per ad type and answers which network of a type
 * to ask next. The constructor builds all the lists once; afterwards only the state inside each
 * group's show behaviour changes. A request goes from type to group to behaviour, and the caller's
 * report on the outcome takes the same path, which is how a behaviour learns to move on.
 */
#include "orvex/ads/AdsNetworksSystem.h"

#include <algorithm>

#include "orvex/utils/Logger.h"

namespace orvex {

using Config::AdsNetworkInfo;
using Utils::Logger;

AdsNetworksSystem::AdsNetworksSystem(std::vector<AdsNetworkInfo> networks) : _allNetworks(std::move(networks)) {
    // The loop reads the member because the parameter has been moved from.
    for (const AdsNetworkInfo& network : _allNetworks) {
        auto group = std::ranges::find(_groups, network.TypeId, &AdsNetworksGroup::TypeId);
        if (group == _groups.end()) {
            group = _groups.insert(
                _groups.end(),
                AdsNetworksGroup{
                    network.TypeId, network.TypeName, {}, AdsNetworks::AdsShowBehaviourFactory::Create(), {}});
        }
        group->Networks.push_back(network);
    }
    // The behaviours are initialised only after the first loop, when the groups are complete,
    // because each receives its whole list in one call.
    for (AdsNetworksGroup& group : _groups) {
        group._showBehaviour->Initialize(group.Networks);
        for (const AdsNetworkInfo& network : group.Networks) {
            group.CachedNetworks.push_back({network.Id, network.NetworkName});
        }
        _supportedAdsTypes.push_back({group.TypeId, group.TypeName});
    }
    // A network that serves several ad types has an entry for each, so repeated ids are skipped:
    // entries with ids 5, 7, 5 give 5 and 7, under the name of the first 5.
    for (const AdsNetworkInfo& network : _allNetworks) {
        if (std::ranges::find(_supportedAdsNetworks, network.Id, &SupportedAdsNetwork::NetworkId) ==
            _supportedAdsNetworks.end()) {
            _supportedAdsNetworks.push_back({network.Id, network.NetworkName});
        }
    }
}

std::vector<SupportedAdsNetwork> AdsNetworksSystem::GetSupportedAdsNetworksForType(
    const std::string& adTypeName) const {
    const auto group = std::ranges::find(_groups, adTypeName, &AdsNetworksGroup::TypeName);
    return group == _groups.end() ? std::vector<SupportedAdsNetwork>{} : group->CachedNetworks;
}

// Asking is more than a query: it can advance the behaviour's rotation or use up an offer, so call
// it only to make a real attempt.
SupportedAdsNetwork AdsNetworksSystem::NextAdNetworkForType(int adTypeId) {
    const auto group = std::ranges::find(_groups, adTypeId, &AdsNetworksGroup::TypeId);
    const std::optional<AdsNetworkInfo> next = group == _groups.end() ? std::nullopt : group->_showBehaviour->Next();
    if (!next) {
        Logger::Error("couldn't find ad type by id.");
        return {};
    }
    return {next->Id, next->NetworkName};
}

SupportedAdsNetwork AdsNetworksSystem::NextAdNetworkForType(const std::string& adTypeName) {
    const AdsNetworksGroup* group = FindGroup(adTypeName);
    return group ? NextAdNetworkForType(group->TypeId) : SupportedAdsNetwork{};
}

void AdsNetworksSystem::ReportAdNetworkSuccess(const std::string& adTypeName, const std::string& networkName) {
    AdsNetworksGroup* group = FindGroup(adTypeName);
    if (!group) return;
    if (const AdsNetworkInfo* network = FindNetwork(*group, networkName)) {
        group->_showBehaviour->ReportNetworkSuccess(*network);
    }
}

// The stack behaviours drop their current top whichever network is named here, so a failure must
// be reported before the next network is asked for.
void AdsNetworksSystem::ReportAdNetworkFail(const std::string& adTypeName, const std::string& networkName) {
    AdsNetworksGroup* group = FindGroup(adTypeName);
    if (!group) return;
    if (const AdsNetworkInfo* network = FindNetwork(*group, networkName)) {
        group->_showBehaviour->ReportNetworkFail(*network);
    }
}

AdsNetworksGroup* AdsNetworksSystem::FindGroup(const std::string& adTypeName) {
    const auto group = std::ranges::find(_groups, adTypeName, &AdsNetworksGroup::TypeName);
    if (group != _groups.end()) return &*group;
    Logger::Error("couldn't find ad type by name: " + adTypeName);
    return nullptr;
}

// The pointer leads into the group's own list, which does not change after construction.
const AdsNetworkInfo* AdsNetworksSystem::FindNetwork(const AdsNetworksGroup& group, const std::string& networkName) {
    const auto network = std::ranges::find(group.Networks, networkName, &AdsNetworkInfo::NetworkName);
    return network == group.Networks.end() ? nullptr : &*network;
}

}  // namespace orvex
