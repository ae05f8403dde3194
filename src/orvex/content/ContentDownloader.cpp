/*
 * Turns configuration entries into content assets and announces each result through one event. An
 * entry that needs its file is remembered, then requested under its name; the shared completion
 * event brings the bytes back, and the name finds the entry that supplies the other fields.
 */
#include "orvex/content/ContentDownloader.h"

#include <algorithm>

#include <fmt/format.h>

#include "orvex/Orvex.h"
#include "orvex/OrvexDataDownloader.h"
#include "orvex/config/Configuration.h"
#include "orvex/utils/Logger.h"

namespace orvex::Content {

using Utils::Logger;

ContentDownloader::ContentDownloader() {
    OrvexDataDownloader::OnDataDownloadCompleted.Subscribe(this, &ContentDownloader::OnDownloadedData);
}

ContentDownloader::~ContentDownloader() = default;

void ContentDownloader::DownloadAsset(const Config::ContentEntry& info) {
    if (info.Type == Config::ContentType::Video) {
        // A video is announced at once with no bytes, before this call returns, so listeners must
        // be subscribed beforehand.
        OnAssetDownloadCompleted.Raise(CreateContentAsset(info, {}), true);
        return;
    }
    const std::optional<std::string> url = Orvex::GetUrlFromFilePath(info.FilePath);
    if (!url) {  // a path that would leave the endpoint's folder
        Logger::Error("Failed while downloading file");
        OnAssetDownloadCompleted.Raise(ContentAsset{}, false);
        return;
    }
    // Remembered before the request starts, because a completion whose name is not in this list is
    // ignored.
    _downloadingContent.push_back(info);
    Orvex::DataDownloader().Download(info.Name, *url);
}

ContentAsset ContentDownloader::CreateContentAsset(const Config::ContentEntry& entry, std::vector<uint8_t> data) {
    return ContentAsset{
        .Id = entry.Name,
        .Type = entry.Type,
        .FilePath = entry.FilePath,
        .Bytes = std::move(data),
        .FileTimestamp = entry.FileTimestamp,
        .MetaTimestamp = entry.MetaTimestamp,
        .TargetUrl = entry.Url,
        .ShowLimit = entry.Limit,
        .ValidTo = entry.ValidTo,
    };
}

void ContentDownloader::OnDownloadedData(const DownloadedData& data) {
    // The data downloader serves the whole library: only the requests made here are answered here.
    const auto entry = std::ranges::find(_downloadingContent, data.DataId, &Config::ContentEntry::Name);
    if (entry == _downloadingContent.end()) return;

    if (!data.Success) {
        Logger::Error("Failed while downloading file");
        // A failure carries an empty asset, so listeners must check the flag before using any
        // field.
        OnAssetDownloadCompleted.Raise(ContentAsset{}, false);
        return;
    }
    Logger::Info(fmt::format("Downloaded {} bytes", data.Data.size()));
    // The asset is built in full before the event is raised, so a listener may call DownloadAsset
    // and grow the list without harming it. The bytes are copied, as the completion data is shared
    // with other listeners.
    OnAssetDownloadCompleted.Raise(CreateContentAsset(*entry, data.Data), true);
}

}  // namespace orvex::Content
