/*
 * Loads a deployment's values from two JSON files and hides the secret ones in addresses meant for
 * the log. One table of fields ties each JSON name to its member and kind, and drives reading,
 * checking and hiding alike. The constructor merges the bundled file first and the player's file
 * second, so the later one wins field by field. Each merge works on a copy and takes a file whole
 * or not at all.
 */
#include "orvex/ServicesSettings.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/net/Url.h"
#include "engine/storage/Files.h"
#include "engine/storage/JsonText.h"
#include "orvex/utils/Logger.h"

namespace orvex {
namespace {

constexpr const char* contentFile = "services/settings.json";
constexpr const char* overrideFile = "services.json";
constexpr size_t maxFileBytes = 64 << 10;
constexpr std::string_view hidden = "\u2026";

// The kind decides what Check demands of a value and whether Redacted hides it.
enum class Kind { Text, Secret, Address, Template };

struct Field {
    const char* name;
    std::string ServicesSettings::*member;
    Kind kind;
};

// A member without a row here cannot be set from a file, since Merge refuses unknown names, and
// Redacted does not hide it. A new key or id therefore needs a row of Kind::Secret.
constexpr std::array fields{
    Field{"configUrlTemplate", &ServicesSettings::configUrlTemplate, Kind::Template},
    Field{"testServerPathTemplate", &ServicesSettings::testServerPathTemplate, Kind::Template},
    Field{"productionServerPathTemplate", &ServicesSettings::productionServerPathTemplate, Kind::Template},
    Field{"privacyPolicyUrl", &ServicesSettings::privacyPolicyUrl, Kind::Address},
    Field{"applicationKey", &ServicesSettings::applicationKey, Kind::Secret},
    Field{"videoAdsGameId", &ServicesSettings::videoAdsGameId, Kind::Secret},
    Field{"interstitialUnitName", &ServicesSettings::interstitialUnitName, Kind::Text},
    Field{"rewardedUnitName", &ServicesSettings::rewardedUnitName, Kind::Text},
    Field{"bannerUnitName", &ServicesSettings::bannerUnitName, Kind::Text},
    Field{"mediationInterstitialUnitId", &ServicesSettings::mediationInterstitialUnitId, Kind::Secret},
    Field{"mediationRewardedUnitId", &ServicesSettings::mediationRewardedUnitId, Kind::Secret},
    Field{"mediationBannerUnitId", &ServicesSettings::mediationBannerUnitId, Kind::Secret},
    Field{"mediationSdkKey", &ServicesSettings::mediationSdkKey, Kind::Secret},
    Field{"videoAdsNetworkKey", &ServicesSettings::videoAdsNetworkKey, Kind::Text},
    Field{"mediationNetworkKey", &ServicesSettings::mediationNetworkKey, Kind::Text},
    Field{"attributionKey", &ServicesSettings::attributionKey, Kind::Secret},
    Field{"attributionKeyOtherPlatform", &ServicesSettings::attributionKeyOtherPlatform, Kind::Secret},
};

/// Web addresses, and our own files, which the Network reads from the content folders.
bool IsOpenableAddress(const std::string& url) {
    return ink::Url::IsWeb(url) || (url.starts_with("bundled:/") && url.find_first_of(" \\") == std::string::npos);
}

/// Gives what is wrong with the value, or nothing.
std::string Check(const Field& field, const std::string& value) {
    switch (field.kind) {
        case Kind::Address:
            if (!ink::Url::IsWeb(value)) return fmt::format("\"{}\" is no http or https address", field.name);
            break;
        case Kind::Template: {
            // The first slot is filled with "x" and the result searched again, so exactly one slot
            // passes: "a/{0}" becomes "a/x", while "{0}/{0}" becomes "x/{0}" and is refused.
            const auto slot = value.find("{0}");
            // Put together rather than replaced in place, which the optimiser misreads as an overflow.
            const std::string filled =
                slot == std::string::npos ? value : value.substr(0, slot) + 'x' + value.substr(slot + 3);
            if (slot == std::string::npos || filled.find("{0}") != std::string::npos)
                return fmt::format("\"{}\" needs one \"{{0}}\"", field.name);
            // The address is judged with its slot filled, close to the form in which it is used.
            if (!IsOpenableAddress(filled))
                return fmt::format("\"{}\" is no http, https or bundled address", field.name);
            break;
        }
        // Free text is taken as it stands, even when empty.
        case Kind::Text:
        case Kind::Secret:
            break;
    }
    return {};
}

}  // namespace

// The bundled file has to exist, so its absence is logged; the player's file is optional, and
// without it the constructor just returns. An error in either leaves the values as they were
// before that file.
ServicesSettings::ServicesSettings() {
    auto& content = ink::Service<ink::Content>();
    const auto bundled = content.Locate(contentFile);
    const auto text = bundled ? ink::ReadWholeFile(*bundled, maxFileBytes) : std::nullopt;
    if (!text) {
        Utils::Logger::Error(fmt::format("The services settings \"{}\" are missing", contentFile));
    } else if (const std::string error = Merge(*text); !error.empty()) {
        Utils::Logger::Error(fmt::format("The services settings \"{}\" were not taken: {}", contentFile, error));
    }

    const auto file = ink::World::Current().Settings().dataDir / overrideFile;
    std::error_code missing;
    // With the error code this call does not throw; a path that cannot be examined counts as no
    // file.
    if (!std::filesystem::exists(file, missing)) return;
    const auto local = ink::ReadWholeFile(file, maxFileBytes);
    const std::string error = local ? Merge(*local) : std::string("it cannot be read");
    if (!error.empty()) {
        Utils::Logger::Error(
            fmt::format("The services settings \"{}\" were not taken, the defaults stand: {}", overrideFile, error));
    }
}

// Stops at the first error, so the message names one problem even when the text holds several.
std::string ServicesSettings::Merge(const std::string& jsonText) {
    nlohmann::json document;
    try {
        document = ink::ParseJsonText(jsonText);
    } catch (const ink::JsonTextError& error) {
        return error.what();
    }
    if (!document.is_object()) return "it is not a JSON object";

    // Values go into a copy that replaces this object only after the last one passed. If the third
    // of five fields is bad, the first two are dropped with the copy.
    ServicesSettings merged = *this;
    for (const auto& [name, value] : document.items()) {
        const auto field = std::ranges::find_if(fields, [&](const Field& f) { return name == f.name; });
        if (field == fields.end()) return fmt::format("\"{}\" is no setting", name);
        if (!value.is_string()) return fmt::format("\"{}\" is not a text", name);
        const std::string text = value.get<std::string>();
        if (std::string wrong = Check(*field, text); !wrong.empty()) return wrong;
        merged.*field->member = text;
    }
    *this = std::move(merged);
    return {};
}

// Covers every field of Kind::Secret, not only the application key.
std::string ServicesSettings::Redacted(std::string url) const {
    for (const Field& field : fields) {
        const std::string& secret = this->*field.member;
        // An empty secret must be skipped: it would match at every position, and the loop below
        // would insert marks without end.
        if (field.kind != Kind::Secret || secret.empty()) continue;
        // The search resumes behind the inserted mark, counted in bytes, so replaced text is not
        // looked at again.
        for (size_t at = url.find(secret); at != std::string::npos; at = url.find(secret, at + hidden.size())) {
            url.replace(at, secret.size(), hidden);
        }
    }
    return url;
}

}  // namespace orvex
