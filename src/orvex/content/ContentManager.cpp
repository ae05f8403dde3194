/*
 * Compares each configured entry with the stored asset of the same name and settles on a download,
 * a metadata refresh or nothing. Process starts a batch; the downloader's completions then come
 * back through OnAssetDownloadCompleted, which stores what arrived and counts the batch down to
 * the closing event.
 */
#include "orvex/content/ContentManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "orvex/config/Configuration.h"
#include "orvex/utils/Logger.h"

namespace orvex::Content {

using Utils::Logger;

ContentManager::ContentManager(std::vector<Config::ContentEntry> content) : _content(std::move(content)) {
    OnContentDownloaded.Subscribe(this, [this] { _isReady = true; });
}

ContentManager::~ContentManager() = default;

void ContentManager::Process() {
    _localContent.UpdateAssetsExistance(_content);

    std::vector<const Config::ContentEntry*> toDownload;
    for (const Config::ContentEntry& entry : _content) {
        const auto& assets = _localContent.Assets();
        const auto stored = std::ranges::find(assets, entry.Name, &ContentAsset::Id);
        if (stored == assets.end() || entry.FileTimestamp > stored->FileTimestamp) {
            toDownload.push_back(&entry);
        } else if (entry.MetaTimestamp > stored->MetaTimestamp) {
            _localContent.UpdateAssetMetadata(entry);
        }
    }
    if (toDownload.empty()) {
        OnContentDownloaded.Raise();
        return;
    }

    // The full count is set before the first request because DownloadAsset may complete at once.
    // Counting up inside the loop would let a video at its start bring the count back to zero and
    // end the batch early.
    _assetsToDownloadCount = static_cast<int>(toDownload.size());
    Logger::Info(fmt::format("Downloading {}", _assetsToDownloadCount));
    _downloader.OnAssetDownloadCompleted.Unsubscribe(this);
    _downloader.OnAssetDownloadCompleted.Subscribe(this, &ContentManager::OnAssetDownloadCompleted);
    for (const Config::ContentEntry* entry : toDownload) _downloader.DownloadAsset(*entry);
}

void ContentManager::OnAssetDownloadCompleted(const ContentAsset& asset, bool success) {
    if (success) _localContent.SaveAsset(asset);
    if (--_assetsToDownloadCount == 0) OnContentDownloaded.Raise();
}

}  // namespace orvex::Content
