#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "orvex/content/ContentDownloader.h"
#include "orvex/content/LocalContent.h"

namespace orvex::Content {

/// Keeps the local store in step with the configuration's content list: drops what the list no longer names,
/// downloads what is new or whose file changed, refreshes the metadata of the rest, and tells when a batch is done.
/// The library makes one, from a parsed configuration, and runs Process once.
class ContentManager final : public ink::Trackable {
public:
    explicit ContentManager(std::vector<Config::ContentEntry> content);
    ~ContentManager() override;

    void Process();
    /// The stored asset of that id; false, with an empty asset and an error line, when there is none.
    bool GetAsset(const std::string& id, ContentAsset& asset) const { return _localContent.GetAsset(id, asset); }
    std::vector<ContentAsset> GetAllAssets() const { return _localContent.GetAllAssets(); }
    /// A batch of downloads has finished (at once when nothing needed one).
    bool IsReady() const { return _isReady; }

    /// Raised after the last download of a batch, failed or not.
    ink::Event<> OnContentDownloaded;

private:
    void OnAssetDownloadCompleted(const ContentAsset& asset, bool success);

    std::vector<Config::ContentEntry> _content;
    ContentDownloader _downloader;
    LocalContent _localContent;
    bool _isReady = false;
    int _assetsToDownloadCount = 0;
};

}  // namespace orvex::Content
