/*
 * Keeps a bounded list of service entries in memory and mirrors it to a JSON file. The constructor
 * takes the file whole or not at all; Append and Clear change the list first and then rewrite the
 * complete file from it. Loading and appending both cut long texts and drop the oldest entries, so
 * the limits hold whatever the file contained. A failed write leaves the list in memory as it is.
 */
#include "providers/ServiceRecord.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "engine/storage/JsonText.h"

namespace ink {

namespace {

/// Room for a full record of the longest texts, with the JSON around them.
constexpr size_t maxFileBytes = ServiceRecord::maxEntries * (ServiceRecord::maxTextBytes * 2 + 128);

std::filesystem::path RecordFile() {
    return World::Current().Settings().dataDir / ServiceRecord::fileName;
}

/// Cut at a character boundary, so the file stays valid UTF-8.
std::string Bounded(std::string_view text) {
    if (text.size() <= ServiceRecord::maxTextBytes) return std::string(text);
    // text[end] is the first byte to go. While it is a continuation byte (10xxxxxx), the cut would
    // split a character, so the cut moves back. With a two-byte character at bytes 199 and 200,
    // end goes from 200 to 199 and the whole character is dropped.
    size_t end = ServiceRecord::maxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

}  // namespace

ServiceRecord::ServiceRecord() {
    const std::filesystem::path file = RecordFile();
    if (!std::filesystem::exists(file)) return;
    const auto bytes = ReadWholeFile(file, maxFileBytes);
    nlohmann::json parsed;  // null, so damaged, unless the file is read and is JSON
    try {
        if (bytes) parsed = ParseJsonText(*bytes);
    } catch (const JsonTextError&) {
    }
    bool damaged = !parsed.is_array();
    for (size_t i = 0; !damaged && i < parsed.size(); ++i) {
        const nlohmann::json& line = parsed[i];
        if (!line.is_object() || !line.contains("time") || !line.contains("service") || !line.contains("text") ||
            !line["time"].is_number_integer() || !line["service"].is_string() || !line["text"].is_string()) {
            damaged = true;
            break;
        }
        entries.push_back({line["time"].get<int64_t>(), Bounded(line["service"].get<std::string>()),
                           Bounded(line["text"].get<std::string>())});
    }
    if (damaged) {
        // Valid entries read before the bad one go as well. The file itself stays untouched until
        // the next Append or Clear overwrites it.
        entries.clear();
        Log::Warning("{} is damaged; the service record starts empty", file.string());
        return;
    }
    while (entries.size() > maxEntries) entries.pop_front();
}

void ServiceRecord::Append(std::string_view service, std::string_view text) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(Time::WallClock().time_since_epoch());
    entries.push_back({now.count(), Bounded(service), Bounded(text)});
    while (entries.size() > maxEntries) entries.pop_front();
    Write();
    // Raised last, so a listener finds the entry already in the record and the write already
    // tried.
    Appended.Raise(entries.back());
}

std::vector<std::string> ServiceRecord::TextsOf(std::string_view service) const {
    std::vector<std::string> texts;
    for (const Entry& entry : entries) {
        if (entry.service == service) texts.push_back(entry.text);
    }
    return texts;
}

void ServiceRecord::Clear() {
    entries.clear();
    Write();
}

void ServiceRecord::Write() const {
    // The ordered variant keeps the keys as given (time, service, text); plain json would sort
    // them by name.
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const Entry& entry : entries) {
        lines.push_back({{"time", entry.time}, {"service", entry.service}, {"text", entry.text}});
    }
    const std::filesystem::path file = RecordFile();
    const std::error_code error = WriteFileAtomically(file, lines.dump(1));
    if (writeFailures.Note(error) == WriteFailures::began)
        Log::Warning("Cannot write {}: {}", file.string(), error.message());
}

}  // namespace ink
