#include "orvex/ads/AdsInterfaces.h"

#include <algorithm>
#include <utility>

namespace orvex::Ads::AdapterRegistry {

namespace {

// Filled while the program starts, before main, so it must be made on first use.
std::vector<Entry>& List() {
    static std::vector<Entry> list;
    return list;
}

}  // namespace

bool Add(int rank, std::string_view className, Factory factory) {
    if (!factory || Contains(className)) return false;
    List().push_back({rank, std::string(className), factory});
    return true;
}

std::vector<Entry> Entries() {
    std::vector<Entry> entries = List();
    std::ranges::stable_sort(entries, {}, &Entry::Rank);
    return entries;
}

bool Contains(std::string_view className) {
    return std::ranges::any_of(List(), [&](const Entry& entry) { return entry.ClassName == className; });
}

Scope::Scope() : _saved(std::exchange(List(), {})) {}

Scope::~Scope() {
    List() = std::move(_saved);
}

}  // namespace orvex::Ads::AdapterRegistry
