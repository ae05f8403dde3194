#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/EnumNames.h"
#include "engine/base/Math.h"

namespace ink {

class DateTime;

/// A database text that is not in the expected layout, or a value that a database does not hold.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A place in a database's text that is being read or written. A record names its fields once, for both ways:
///
///     void Score::Store(StoredValue& stored) { stored("Name", Name)("Points", Points); }
///
/// Reading leaves a missing or null field as it is and throws DatabaseError for one of the wrong kind or out of range.
/// Writing stores a number that is not finite as 0, so that whatever is written reads back.
class StoredValue {
public:
    static StoredValue Reading(const nlohmann::ordered_json& source) { return {&source, nullptr}; }
    static StoredValue Writing(nlohmann::ordered_json& target) { return {nullptr, &target}; }

    template <class T>
    StoredValue& operator()(const char* name, T& field) {
        if (auto member = Member(name)) member->Transfer(field);
        return *this;
    }

private:
    StoredValue(const nlohmann::ordered_json* from, nlohmann::ordered_json* to, std::string place = {})
        : source(from), target(to), where(std::move(place)) {}

    [[noreturn]] void Fail(std::string_view problem) const;

    void Transfer(bool& value);
    void Transfer(int& value);
    void Transfer(float& value);
    void Transfer(std::string& value);
    void Transfer(Vec3& value);
    void Transfer(DateTime& value);
    void Transfer(std::map<std::string, std::string>& value);

    template <class T>
    void Transfer(std::vector<T>& list) {
        list.resize(BeginList(list.size()));
        for (size_t i = 0; i < list.size(); ++i) Item(i).Transfer(list[i]);
    }

    /// An enum by its name, or a record.
    template <class T>
    void Transfer(T& value) {
        if constexpr (std::is_enum_v<T>) {
            std::string name(EnumName(value));
            Transfer(name);
            const auto named = EnumFromName<T>(name);
            if (!named) Fail("holds the unknown kind \"" + name + "\"");
            value = *named;
        } else {
            value.Store(*this);
        }
    }

    std::optional<StoredValue> Member(const char* name);
    /// Gives the number of items to transfer.
    size_t BeginList(size_t sizeToWrite);
    StoredValue Item(size_t index);

    const nlohmann::ordered_json* source;
    nlohmann::ordered_json* target;
    std::string where;  // the names down to this value, for messages
};

}  // namespace ink
