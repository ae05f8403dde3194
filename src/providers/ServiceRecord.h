#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/storage/WriteFailures.h"

namespace ink {

/// What the outside services (analytics, attribution, social, review) were asked to do, kept on the device instead
/// of being sent: `Service<ServiceRecord>()`. It holds the newest `maxEntries` entries, in memory and in
/// "service-record.json" in the data folder, so the next boot still has them. A damaged file reads as empty.
///
/// The stand-ins append only what their switches let through: with event submission off the analytics stand-in
/// appends nothing. Keys are never part of an entry.
class ServiceRecord {
public:
    static constexpr size_t maxEntries = 500;
    /// Longer texts are cut to this many bytes.
    static constexpr size_t maxTextBytes = 200;
    static constexpr const char* fileName = "service-record.json";

    struct Entry {
        int64_t time = 0;     // seconds since 1970 on the wall clock
        std::string service;  // "analytics", "attribution", "social", "review"
        std::string text;     // what was asked, such as "design DAY_3"

        bool operator==(const Entry&) const = default;
    };

    /// Reads the file of the data folder.
    ServiceRecord();

    /// Appends one entry, drops the oldest beyond `maxEntries` and writes the file.
    void Append(std::string_view service, std::string_view text);

    const std::deque<Entry>& Entries() const { return entries; }
    size_t Count() const { return entries.size(); }
    /// The texts of one service, oldest first.
    std::vector<std::string> TextsOf(std::string_view service) const;
    /// Empties the record and its file.
    void Clear();

    /// Raised after each append.
    Event<const Entry&> Appended;

private:
    void Write() const;

    std::deque<Entry> entries;
    mutable WriteFailures writeFailures;
};

}  // namespace ink
