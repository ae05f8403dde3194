/*
 * Converts a JSON object into the typed configuration in a fixed order: timestamps, ad networks,
 * content, metadata. Small helpers fetch texts, numbers and lists, and throw when a value has the
 * wrong kind. Where Parse catches the exception decides its cost: around the whole timestamp or
 * network section it ends the parse with false, while for content and metadata it is caught per
 * list and per entry, and the parse goes on.
 */
#include "orvex/config/ConfigurationParser.h"

#include <stdexcept>

#include <fmt/format.h>

#include "orvex/utils/Logger.h"
#include "orvex/utils/NumberText.h"

namespace orvex::Config {
namespace {

/// A text field. Missing, it reads as empty when `required` is off; any other kind of value is an error.
std::string Text(const ConfigurationJson& object, const char* key, bool required) {
    const auto found = object.find(key);
    // An explicit null is treated just like an absent key.
    if (found == object.end() || found->is_null()) {
        if (required) throw std::invalid_argument(fmt::format("\"{}\" is missing", key));
        return {};
    }
    if (!found->is_string()) throw std::invalid_argument(fmt::format("\"{}\" is not a text", key));
    return found->get<std::string>();
}

template <class T>
T Number(const ConfigurationJson& object, const char* key) {
    // The field is required and must be a JSON string: "5" is read, while a bare 5 throws as not
    // being a text.
    return Utils::ParseNumberText<T>(Text(object, key, true));
}

/// The objects of a list. A missing list is an empty one.
std::vector<ConfigurationJson> Objects(const ConfigurationJson& structure, const char* key) {
    const auto found = structure.find(key);
    if (found == structure.end() || found->is_null()) return {};
    if (!found->is_array()) throw std::invalid_argument(fmt::format("\"{}\" is not a list", key));
    std::vector<ConfigurationJson> objects;
    for (const auto& item : *found) {
        // One item of the wrong kind rejects the whole list, including the items already gathered.
        if (!item.is_object()) throw std::invalid_argument(fmt::format("an item of \"{}\" is not an object", key));
        objects.push_back(item);
    }
    return objects;
}

/// The objects of a list whose errors do not fail the parse: a list that does not read is logged and gives none.
std::vector<ConfigurationJson> ObjectsOrNone(const ConfigurationJson& structure, const char* key,
                                             std::string_view errorPrefix) {
    try {
        return Objects(structure, key);
    } catch (const std::exception& exception) {
        Utils::Logger::Error(std::string(errorPrefix) + exception.what());
        return {};
    }
}

}  // namespace

bool ConfigurationParser::Parse(const ConfigurationJson& structure, Configuration& configuration) {
    // Starting from a blank value keeps entries of an earlier parse from mixing with the new ones,
    // also when this parse fails.
    configuration = Configuration{};
    if (!structure.is_object()) {
        Utils::Logger::Error("timestamps parser error: the configuration is not an object");
        return false;
    }
    try {
        // The key may be absent and then stays empty; the four timestamps below are required.
        configuration.ApplicationKey = Text(structure, "app_id", false);
        configuration.ConfigurationTimestamp = Number<int64_t>(structure, "config_ts");
        configuration.AdsNetworksTimestamp = Number<int64_t>(structure, "adn_ts");
        configuration.ContentTimestamp = Number<int64_t>(structure, "cdn_ts");
        configuration.MetadataTimestamp = Number<int64_t>(structure, "meta_ts");
    } catch (const std::exception& exception) {
        Utils::Logger::Error(fmt::format("timestamps parser error: {}", exception.what()));
        return false;
    }

    try {
        for (const ConfigurationJson& network : Objects(structure, "networks")) {
            // The entry joins the list before its fields are read, so a failing network stays in
            // the list half filled when Parse returns false.
            AdsNetworkInfo& info = configuration.AdsNetworks.emplace_back();
            info.Id = Number<int>(network, "network_id");
            info.TypeId = Number<int>(network, "type_id");
            info.NetworkName = Text(network, "network_iid", true);
            info.TypeName = Text(network, "type_iid", true);
            info.Weight = Number<double>(network, "weight");
        }
    } catch (const std::exception& exception) {
        Utils::Logger::Error(fmt::format("ads network parser error: {}", exception.what()));
        return false;
    }

    for (const ConfigurationJson& item : ObjectsOrNone(structure, "content", "content parse error: ")) {
        // Added outside the try, so an entry with a bad field is still kept. With "validto" "100"
        // and "limit" "x", ValidTo is 100, Limit stays 0 and the two timestamps are not read.
        ContentEntry& entry = configuration.Content.emplace_back();
        try {
            entry.Name = Text(item, "name", false);
            entry.Type = ParseContentType(Text(item, "type", false));
            entry.FilePath = Text(item, "file", false);
            entry.Url = Text(item, "url", false);
            // Number throws on a missing field, so the presence check is what makes these four
            // optional. A field present as null passes the check and still throws.
            if (item.contains("validto")) entry.ValidTo = Number<int64_t>(item, "validto");
            if (item.contains("limit")) entry.Limit = Number<int>(item, "limit");
            if (item.contains("metats")) entry.MetaTimestamp = Number<int64_t>(item, "metats");
            if (item.contains("filets")) entry.FileTimestamp = Number<int64_t>(item, "filets");
        } catch (const std::exception& exception) {
            Utils::Logger::Error(std::string("content parse error: ") + exception.what());
        }
    }

    // The metadata never fails the parse: an entry that does not read is left out, and the rest stands.
    for (const ConfigurationJson& meta : ObjectsOrNone(structure, "meta", "meta parser error: ")) {
        try {
            // Both texts are read before anything is added, so a bad value leaves no half entry. A
            // missing key or value is no error and reads as empty.
            configuration.Metadata.push_back({Text(meta, "key", false), Text(meta, "value", false)});
        } catch (const std::exception& exception) {
            Utils::Logger::Error(fmt::format("meta parser error: {}", exception.what()));
        }
    }
    return true;
}

// The match is exact and case-sensitive: "gif" gives Gif, while "GIF" or an empty text gives
// Unknown.
ContentType ConfigurationParser::ParseContentType(const std::string& type) {
    if (type == "image") return ContentType::Image;
    if (type == "gif") return ContentType::Gif;
    if (type == "video") return ContentType::Video;
    return ContentType::Unknown;
}

}  // namespace orvex::Config
