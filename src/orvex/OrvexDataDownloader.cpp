/*
 * Runs each download as a routine of this component, from a log line with the secrets hidden to
 * one completion event, raised on failure as well as success.
 */
#include "orvex/OrvexDataDownloader.h"

#include "engine/net/Network.h"
#include "orvex/ServicesSettings.h"
#include "orvex/utils/Logger.h"

namespace orvex {

void OrvexDataDownloader::Download(const std::string& dataId, const std::string& url) {
    StartRoutine(GetData(dataId, url));
}

// Both strings come by value, since the routine still needs them after the wait, when the caller's
// own may be gone.
ink::Routine OrvexDataDownloader::GetData(std::string dataId, std::string url) {
    Utils::Logger::Info("Downloading from: " + ink::Service<ServicesSettings>().Redacted(url));
    const auto response = ink::Service<ink::Network>().Get(url);
    // The condition captures no owning handle: the compiler destroys temporaries of a co_await expression twice.
    const ink::WebResponse* answer = response.get();
    // The bare pointer stays valid because `response` lives in the routine's frame.
    co_await ink::Until([answer] { return answer->done; });
    if (!response->Succeeded()) {
        Utils::Logger::Error("error occurred while downloading: " + response->error);
        OnDataDownloadCompleted.Raise(DownloadedData{std::move(dataId), {}, false});
        co_return;
    }
    const DownloadedData data{std::move(dataId), {response->body.begin(), response->body.end()}, true};
    OnDataDownloadCompleted.Raise(data);
}

}  // namespace orvex
