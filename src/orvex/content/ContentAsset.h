#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvex::Config {
enum class ContentType;
}

namespace orvex::Content {

/// One downloaded piece of content as the local store keeps it: the configuration entry it came from and, except for
/// videos, which are never fetched, the file's bytes. The fields keep this order, which is also the store's.
struct ContentAsset {
    std::string Id;  // the entry's "name"
    Config::ContentType Type{};
    std::string FilePath;  // on the content endpoint
    std::vector<uint8_t> Bytes;
    int64_t FileTimestamp = 0;
    int64_t MetaTimestamp = 0;
    std::string TargetUrl;  // where a tap on it leads
    int32_t ShowLimit = 0;
    int64_t ValidTo = 0;  // Unix seconds; 0 for no end

    friend bool operator==(const ContentAsset&, const ContentAsset&) = default;
};

}  // namespace orvex::Content
