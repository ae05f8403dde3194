/*
 * Narrows the fed assets down to videos that have showings left and have not expired, draws one
 * and attaches its still. GetPromoData and CrossPromoAdClicked then change counters in the
 * preferences, but the current promotion stays the same until a later feed finds a candidate.
 */
#include "orvex/crosspromo/CrossPromoManager.h"

#include <algorithm>

#include "engine/image/Texture.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "orvex/config/Configuration.h"
#include "orvex/crosspromo/CrossPromoStill.h"
#include "orvex/utils/LibraryRandom.h"
#include "orvex/utils/ListExtensions.h"
#include "orvex/utils/Logger.h"
#include "orvex/utils/TimeUtils.h"

namespace orvex::CrossPromo {

using Content::ContentAsset;

void CrossPromoManager::FeedWithAssets(const std::vector<ContentAsset>& assets) {
    std::vector<ContentAsset> candidates;
    const int64_t now = Utils::TimeUtils::NowSeconds();
    for (const ContentAsset& asset : assets) {
        if (asset.Type != Config::ContentType::Video || !asset.Id.starts_with(videoPrefix)) continue;
        _assets.push_back(asset);
        // The object is made before the counter is read because its constructor may refill that
        // counter. In the test below, a ValidTo of 0 sets no end.
        const CrossPromoData data(asset);
        if (data.ShowCounter() > 0 && (asset.ValidTo == 0 || asset.ValidTo > now)) candidates.push_back(asset);
    }

    if (!candidates.empty()) {
        const ContentAsset chosen = ListExtensions::RandomItem(candidates, &Utils::LibraryDraws());
        _currentPromoData = std::make_shared<CrossPromoData>(chosen);
        // The id "crosspromo_cat" leads to the still "crosspromostatic_cat". Such a still id never
        // passes the video test above, as it has an s where that prefix has its underscore.
        const std::string stillId = stillPrefix + chosen.Id.substr(std::string_view(videoPrefix).size());
        const auto still = std::ranges::find_if(assets, [&](const ContentAsset& asset) {
            return asset.Id == stillId && asset.Type == Config::ContentType::Image;
        });
        if (still != assets.end()) {
            if (auto frame = DecodeStill(*still)) _currentPromoData->StaticFrame = std::move(frame);
        }
    }
    OnInitialized.Raise();
}

std::shared_ptr<CrossPromoData> CrossPromoManager::GetPromoData() {
    if (!_currentPromoData) return nullptr;
    // The new value goes to the preferences: a counter of 1 drops to 0, and the next feed passes
    // the video over unless a refill is due.
    _currentPromoData->SetShowCounter(_currentPromoData->ShowCounter() - 1);
    return _currentPromoData;
}

void CrossPromoManager::CrossPromoAdClicked(const CrossPromoData* data) {
    if (!data) {
        Utils::Logger::Error("Cross Promo Data in CrossPromoAdClicked function is null");
        return;
    }
    // Written straight to the preference: making a promotion of the asset could refill its counter.
    for (const ContentAsset& asset : _assets) {
        if (asset.TargetUrl == data->VideoAsset.TargetUrl) {
            ink::Service<ink::Preferences>().SetInt(CrossPromoData::showCounterPrefix + asset.Id, 0);
        }
    }
}

}  // namespace orvex::CrossPromo
