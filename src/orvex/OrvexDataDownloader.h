#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Routine.h"
#include "orvex/config/Configuration.h"

namespace orvex {

/// Fetches files for the library over the Network, each as a routine of its own. It lives on the persistent root
/// object "[OrvexDataDownloader]" (see Orvex::DataDownloader).
class OrvexDataDownloader final : public ink::Component {
public:
    /// Every completion, successful or not. Each listener picks its own by the DataId.
    static inline ink::Event<const DownloadedData&> OnDataDownloadCompleted;

    void Download(const std::string& dataId, const std::string& url);
    /// Logs the address, waits for the answer and raises OnDataDownloadCompleted. A refused address, an error status
    /// and a stalled server (the Network's time limit) are failures without data.
    ink::Routine GetData(std::string dataId, std::string url);
};

}  // namespace orvex
