#pragma once

namespace orvex::Ads::Networks {

/// The kinds of ad unit an adapter is given identifiers for.
enum class AdsUnits { Interstitial = 0, Rewarded = 1, Banner = 2 };

}  // namespace orvex::Ads::Networks
