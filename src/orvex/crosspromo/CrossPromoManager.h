#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "orvex/content/ContentAsset.h"
#include "orvex/crosspromo/CrossPromoData.h"

namespace orvex::CrossPromo {

/// Picks the current promotion among the stored promotion videos (ids beginning with "crosspromo_") that may still
/// be shown, gives it the still picture "crosspromostatic_" + the same name when one is stored, counts every hand-out,
/// and stops promoting a target once one of its promotions was clicked. The library makes one from a parsed
/// configuration and feeds it the whole store after each batch of downloads.
class CrossPromoManager final : public ink::Trackable {
public:
    static constexpr const char* videoPrefix = "crosspromo_";
    static constexpr const char* stillPrefix = "crosspromostatic_";

    /// Chooses the current promotion anew when any fed video may be shown, then raises OnInitialized.
    void FeedWithAssets(const std::vector<Content::ContentAsset>& assets);
    /// The current promotion, counted as one showing; null when there is none.
    std::shared_ptr<CrossPromoData> GetPromoData();
    /// Zeroes the counter of every fed video that leads to the same address.
    void CrossPromoAdClicked(const CrossPromoData* data);
    /// There is a current promotion.
    bool Ready() const { return _currentPromoData != nullptr; }

    ink::Event<> OnInitialized;

private:
    std::shared_ptr<CrossPromoData> _currentPromoData;
    std::vector<Content::ContentAsset> _assets;  // the promotion videos fed so far
};

}  // namespace orvex::CrossPromo
