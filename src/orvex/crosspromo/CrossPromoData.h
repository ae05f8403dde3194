#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "orvex/content/ContentAsset.h"

namespace ink {
class Texture;
}

namespace orvex::CrossPromo {

/// One promotion: a stored promotion video, the still picture that goes with it when there is one, and its show
/// counter. The counter and the two timestamps it was refilled at are preferences ("ShowCounter_", "FileTimestamp_"
/// and "MetaTimestamp_" followed by the video's id), so they outlive the run and the content; the timestamps are
/// kept as the text of the number. A missing or unreadable value reads as 0.
///
/// The still is decoded into a texture's pixels, which needs no graphics context; nothing draws it in this game.
class CrossPromoData {
public:
    /// Refills the counter with the asset's show limit when the asset's file or metadata is newer than the stored
    /// timestamps, or none is stored yet.
    explicit CrossPromoData(const Content::ContentAsset& videoAsset);

    Content::ContentAsset VideoAsset;
    std::shared_ptr<ink::Texture> StaticFrame;  // null without a still

    /// The key suffix of the preferences: the video's id.
    const std::string& PrefId() const { return VideoAsset.Id; }

    /// How many more times it may be handed out; below 0 once handed out past its limit.
    int ShowCounter() const;
    void SetShowCounter(int value);
    int64_t FileTimestamp() const;
    void SetFileTimestamp(int64_t value);
    int64_t MetaTimestamp() const;
    void SetMetaTimestamp(int64_t value);

    static constexpr const char* showCounterPrefix = "ShowCounter_";
    static constexpr const char* fileTimestampPrefix = "FileTimestamp_";
    static constexpr const char* metaTimestampPrefix = "MetaTimestamp_";
};

}  // namespace orvex::CrossPromo
