/*
 * Keeps a promotion's show counter and refill timestamps in the preferences, under keys made of a
 * prefix and the video's id. The accessors go to the preferences on every call, so two objects for
 * the same video share one counter. Constructing an object may itself write there, when a refill
 * is due.
 */
#include "orvex/crosspromo/CrossPromoData.h"

#include <charconv>

#include "engine/image/Texture.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"

namespace orvex::CrossPromo {
namespace {

ink::Preferences& Prefs() {
    return ink::Service<ink::Preferences>();
}

int64_t ReadWide(const std::string& key) {
    const std::string text = Prefs().GetString(key);
    int64_t value = 0;
    // The number must use up the whole text: "12x" stops at the x and an empty text reports an
    // error, so both give 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

CrossPromoData::CrossPromoData(const Content::ContentAsset& videoAsset) : VideoAsset(videoAsset) {
    const int64_t storedFile = FileTimestamp();
    const int64_t storedMeta = MetaTimestamp();
    // A promotion is refilled when the server changed its file or its metadata, and only then.
    if (storedFile < VideoAsset.FileTimestamp || storedMeta < VideoAsset.MetaTimestamp || storedFile == 0 ||
        storedMeta == 0) {
        // With 100 and 50 stored, an asset at 100 and 60 gets its full limit back; storing its
        // timestamps then keeps the next object from refilling again.
        SetShowCounter(VideoAsset.ShowLimit);
        SetFileTimestamp(VideoAsset.FileTimestamp);
        SetMetaTimestamp(VideoAsset.MetaTimestamp);
    }
}

int CrossPromoData::ShowCounter() const {
    return Prefs().GetInt(showCounterPrefix + PrefId(), 0);
}
void CrossPromoData::SetShowCounter(int value) {
    Prefs().SetInt(showCounterPrefix + PrefId(), value);
}
int64_t CrossPromoData::FileTimestamp() const {
    return ReadWide(fileTimestampPrefix + PrefId());
}
void CrossPromoData::SetFileTimestamp(int64_t value) {
    Prefs().SetString(fileTimestampPrefix + PrefId(), std::to_string(value));
}
int64_t CrossPromoData::MetaTimestamp() const {
    return ReadWide(metaTimestampPrefix + PrefId());
}
void CrossPromoData::SetMetaTimestamp(int64_t value) {
    Prefs().SetString(metaTimestampPrefix + PrefId(), std::to_string(value));
}

}  // namespace orvex::CrossPromo
