#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Event.h"
#include "orvex/content/ContentAsset.h"

namespace orvex {
struct DownloadedData;
}

namespace orvex::Config {
struct ContentEntry;
}

namespace orvex::Content {

/// Fetches the files of content entries from the content endpoint through the library's data downloader, one
/// request per entry, named by the entry's name. Videos are never fetched: they complete at once, without bytes.
class ContentDownloader final : public ink::Trackable {
public:
    /// Listens to the data downloader's completions.
    ContentDownloader();
    ~ContentDownloader() override;

    /// Completes later, or at once for a video or for a path that may not be fetched (a failure).
    void DownloadAsset(const Config::ContentEntry& info);
    static ContentAsset CreateContentAsset(const Config::ContentEntry& entry, std::vector<uint8_t> data);

    /// The asset, empty on failure, and whether it arrived.
    ink::Event<const ContentAsset&, bool> OnAssetDownloadCompleted;

private:
    void OnDownloadedData(const DownloadedData& data);

    std::vector<Config::ContentEntry> _downloadingContent;  // every entry requested in this run
};

}  // namespace orvex::Content
