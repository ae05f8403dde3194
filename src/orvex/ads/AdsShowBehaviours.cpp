/*
 * Implements the strategies for choosing the next ad network of a type, and the factory that
 * selects one from the metadata. Initialize gives a strategy its networks, Next offers one, and
 * the reports on the outcome steer the two stack strategies. These keep the full sorted list
 * beside a working stack that shrinks from the back and is refilled from the list when it runs
 * out.
 */
#include "orvex/ads/AdsShowBehaviours.h"

#include <algorithm>

#include "orvex/Orvex.h"
#include "orvex/OrvexSettings.h"

namespace orvex::AdsNetworks {
namespace {

/// Highest weight first; equal weights keep the configuration's order.
std::vector<AdsNetworkInfo> SortedByWeight(const std::vector<AdsNetworkInfo>& networks) {
    std::vector<AdsNetworkInfo> sorted = networks;
    // The sort has to be stable for ties: weights 10, 30, 10 become 30, the first 10, the second
    // 10.
    std::ranges::stable_sort(sorted, std::ranges::greater{}, &AdsNetworkInfo::Weight);
    return sorted;
}

/// How many requests in a row a network of the specified stack gets.
int OffersOf(const AdsNetworkInfo& network) {
    return Orvex::GetMetadataValue<int>(network.NetworkName, 1);
}

}  // namespace

void AdsShowBehaviourRandom::Initialize(const std::vector<AdsNetworkInfo>& networks) {
    _networks = networks;
    _randomPicker = RandomWeightedPicker<AdsNetworkInfo>(_networks);
}

std::optional<AdsNetworkInfo> AdsShowBehaviourRandom::Next() {
    const AdsNetworkInfo* picked = _randomPicker.Next();
    if (!picked) return std::nullopt;
    return *picked;
}

void AdsShowBehaviourWeightIsPriority::Initialize(const std::vector<AdsNetworkInfo>& networks) {
    _networks = SortedByWeight(networks);
    _currentIndex = 0;
}

std::optional<AdsNetworkInfo> AdsShowBehaviourWeightIsPriority::Next() {
    // Without this exit an empty list would give the clamp an upper bound of −1 and the remainder
    // below a divisor of zero.
    if (_networks.empty()) return std::nullopt;
    const int count = static_cast<int>(_networks.size());
    _currentIndex = std::clamp(_currentIndex, 0, count - 1);
    const AdsNetworkInfo& next = _networks[_currentIndex];
    // With three networks the index runs 0, 1, 2, and then (2 + 1) % 3 brings it back to 0.
    _currentIndex = (_currentIndex + 1) % count;
    return next;
}

void AdsShowBehaviourWeightIsPriorityAndSpecified::Initialize(const std::vector<AdsNetworkInfo>& networks) {
    _networks = SortedByWeight(networks);
    _networksStacks.clear();
    // The empty stack makes the first Next rebuild it, so no offer counts are read from the
    // metadata before then.
    _currentNetworkLeft = 0;
}

// A network whose offers are used up stays on top until Next is called again. A failure reported
// right after its last offer therefore still removes that network and not its successor.
void AdsShowBehaviourWeightIsPriorityAndSpecified::ReportNetworkFail(const AdsNetworkInfo&) {
    if (_networksStacks.empty()) return;
    Pop();
    if (_networksStacks.empty()) Rebuild();
}

std::optional<AdsNetworkInfo> AdsShowBehaviourWeightIsPriorityAndSpecified::Next() {
    if (_networks.empty()) return std::nullopt;
    // When any network has an offer, one is found within the rest of this cycle and the whole of the next; when
    // none has, the search ends there.
    for (size_t step = 0; step <= 2 * _networks.size() + 1; ++step) {
        if (_networksStacks.empty()) Rebuild();
        // Take weights 30 and 10 with counts 2 and 1. The 10 is offered once, then popped; the 30
        // is offered twice, then popped; the empty stack is rebuilt and the 10 comes again. A
        // count of 0 or less fails this test, so its network is skipped.
        if (_currentNetworkLeft >= 1) {
            --_currentNetworkLeft;
            return _networksStacks.back();
        }
        Pop();
    }
    return std::nullopt;
}

void AdsShowBehaviourWeightIsPriorityAndSpecified::Rebuild() {
    _networksStacks = _networks;  // pushed highest first, so the lowest weight ends on top
    ReadTopCount();
}

void AdsShowBehaviourWeightIsPriorityAndSpecified::Pop() {
    _networksStacks.pop_back();
    ReadTopCount();
}

// The count is read anew whenever a network reaches the top, so a changed metadata value applies
// from its next turn.
void AdsShowBehaviourWeightIsPriorityAndSpecified::ReadTopCount() {
    _currentNetworkLeft = _networksStacks.empty() ? 0 : OffersOf(_networksStacks.back());
}

void AdsShowBehaviourWeightIsPriorityAndForce::Initialize(const std::vector<AdsNetworkInfo>& networks) {
    _networks = SortedByWeight(networks);
    Rebuild();
}

void AdsShowBehaviourWeightIsPriorityAndForce::ReportNetworkSuccess(const AdsNetworkInfo&) {
    Rebuild();
}

// With weights 30, 20 and 10, a failure of the 10 brings up the 20, and one of the 20 the 30. When
// the 30 fails too, the stack is refilled and the 10 is next again.
void AdsShowBehaviourWeightIsPriorityAndForce::ReportNetworkFail(const AdsNetworkInfo&) {
    if (!_networksStacks.empty()) _networksStacks.pop_back();
    if (_networksStacks.empty()) Rebuild();
}

std::optional<AdsNetworkInfo> AdsShowBehaviourWeightIsPriorityAndForce::Next() {
    if (_networksStacks.empty()) Rebuild();
    // Still empty after a rebuild means that there are no networks at all.
    if (_networksStacks.empty()) return std::nullopt;
    return _networksStacks.back();
}

void AdsShowBehaviourWeightIsPriorityAndForce::Rebuild() {
    _networksStacks = _networks;
}

// The new behaviour has no networks yet; its owner must call Initialize before Next, as
// AdsNetworksSystem does once its groups are filled.
std::unique_ptr<IAdsShowBehaviour> AdsShowBehaviourFactory::Create() {
    const int showType = Orvex::HasMetadataKey(OrvexSettings::AdsBehaviourKey)
                             ? Orvex::GetMetadataValue<int>(OrvexSettings::AdsBehaviourKey, 0)
                             : 0;
    switch (showType) {
        case 1:
            return std::make_unique<AdsShowBehaviourWeightIsPriority>();
        case 2:
            return std::make_unique<AdsShowBehaviourWeightIsPriorityAndSpecified>();
        case 3:
            return std::make_unique<AdsShowBehaviourWeightIsPriorityAndForce>();
        default:
            return std::make_unique<AdsShowBehaviourRandom>();
    }
}

}  // namespace orvex::AdsNetworks
