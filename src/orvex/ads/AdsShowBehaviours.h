#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "orvex/config/Configuration.h"
#include "orvex/utils/RandomWeightedPicker.h"

namespace orvex::AdsNetworks {

using Config::AdsNetworkInfo;

/// Decides which network of one ad type is asked next. Each type's group has its own, living for the run.
class IAdsShowBehaviour {
public:
    virtual ~IAdsShowBehaviour() = default;

    virtual void Initialize(const std::vector<AdsNetworkInfo>& networks) = 0;
    virtual void ReportNetworkSuccess(const AdsNetworkInfo& network) = 0;
    virtual void ReportNetworkFail(const AdsNetworkInfo& network) = 0;
    /// Nothing when the networks leave none to offer.
    virtual std::optional<AdsNetworkInfo> Next() = 0;
};

/// A draw in proportion to the weights; reports change nothing.
class AdsShowBehaviourRandom final : public IAdsShowBehaviour {
public:
    void Initialize(const std::vector<AdsNetworkInfo>& networks) override;
    void ReportNetworkSuccess(const AdsNetworkInfo&) override {}
    void ReportNetworkFail(const AdsNetworkInfo&) override {}
    std::optional<AdsNetworkInfo> Next() override;

private:
    std::vector<AdsNetworkInfo> _networks;
    RandomWeightedPicker<AdsNetworkInfo> _randomPicker;
};

/// A rotation from the highest weight down; reports change nothing.
class AdsShowBehaviourWeightIsPriority final : public IAdsShowBehaviour {
public:
    void Initialize(const std::vector<AdsNetworkInfo>& networks) override;
    void ReportNetworkSuccess(const AdsNetworkInfo&) override {}
    void ReportNetworkFail(const AdsNetworkInfo&) override {}
    std::optional<AdsNetworkInfo> Next() override;

private:
    std::vector<AdsNetworkInfo> _networks;  // highest weight first
    int _currentIndex = 0;
};

/// A stack with the lowest weight on top. Each network is offered as many times in a row as the metadata integer
/// under its network name says (1 without one), then the next one up; a failure moves on at once, and the cycle
/// starts again once all are used. Nothing is offered when no network's count is at least 1.
class AdsShowBehaviourWeightIsPriorityAndSpecified final : public IAdsShowBehaviour {
public:
    void Initialize(const std::vector<AdsNetworkInfo>& networks) override;
    void ReportNetworkSuccess(const AdsNetworkInfo&) override {}
    void ReportNetworkFail(const AdsNetworkInfo& network) override;
    std::optional<AdsNetworkInfo> Next() override;

private:
    void Rebuild();
    void Pop();
    void ReadTopCount();

    std::vector<AdsNetworkInfo> _networks;  // highest weight first
    int _currentNetworkLeft = 0;
    std::vector<AdsNetworkInfo> _networksStacks;  // the top is the back
};

/// The same stack, offering its top until it fails; any success starts again from the lowest weight.
class AdsShowBehaviourWeightIsPriorityAndForce final : public IAdsShowBehaviour {
public:
    void Initialize(const std::vector<AdsNetworkInfo>& networks) override;
    void ReportNetworkSuccess(const AdsNetworkInfo& network) override;
    void ReportNetworkFail(const AdsNetworkInfo& network) override;
    std::optional<AdsNetworkInfo> Next() override;

private:
    void Rebuild();

    std::vector<AdsNetworkInfo> _networks;        // highest weight first
    std::vector<AdsNetworkInfo> _networksStacks;  // the top is the back
};

/// Picks the behaviour by the configuration's metadata "show_type": 1 priority, 2 specified, 3 force; 0, any other
/// value and no value at all give the random draw.
class AdsShowBehaviourFactory {
public:
    static std::unique_ptr<IAdsShowBehaviour> Create();
};

}  // namespace orvex::AdsNetworks
