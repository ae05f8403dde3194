/*
 * Keeps the name-to-factory map that INK_REGISTER fills and Create reads, and shortens C++ type
 * names for messages.
 */
#include "engine/content/Registry.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include <cxxabi.h>

#include "engine/base/Log.h"

namespace ink {

namespace {

// A static inside the function is built at the first call, so Add can run from another source
// file's static initialiser, whichever of them comes first.
std::map<std::string, Registry::Factory, std::less<>>& Table() {
    static std::map<std::string, Registry::Factory, std::less<>> table;
    return table;
}

}  // namespace

namespace Registry {

bool Add(std::string_view name, Factory factory) {
    if (Table().emplace(std::string(name), factory).second) return true;
    Log::Error("Two classes are registered for content as {}; content gets the first", name);
    return false;
}

std::unique_ptr<Trackable> Create(std::string_view name) {
    const auto found = Table().find(name);
    return found == Table().end() ? nullptr : found->second();
}

}  // namespace Registry

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    for (size_t at; (at = full.find("(anonymous namespace)::")) != std::string::npos;) full.erase(at, 23);
    // Drops every namespace, also inside template arguments: "ink::Ref<ink::Door>" reads "Ref<Door>".
    std::string name;
    // The length of name just after the last character that cannot belong to an identifier. A "::"
    // cuts back to it, so in "ink::Ref<ink::Door>" the second cut returns to the four characters
    // "Ref<".
    size_t wordStart = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            name.resize(wordStart);
            ++i;
            continue;
        }
        name += c;
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) wordStart = name.size();
    }
    return name;
}

}  // namespace ink
