/*
 * Moves fields between records and JSON, reading when `source` is set and writing when `target`
 * is. A named field goes through Member to its place in the tree, then to the Transfer for its
 * type; records and lists lead back into Member and Item. Each child extends `where`, so a failure
 * deep down can name its path. Children point into the JSON tree, which must outlive them.
 */
#include "engine/storage/StoredValue.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/storage/DateTime.h"

namespace ink {

void StoredValue::Fail(std::string_view problem) const {
    // Member puts a dot before each name, so the first is cut: ".Scores[2].Name" is reported as
    // "Scores[2].Name". The root has no place and gives the bare problem.
    const std::string_view place = !where.empty() && where.front() == '.' ? std::string_view(where).substr(1) : where;
    throw DatabaseError(place.empty() ? std::string(problem)
                                      : "\"" + std::string(place) + "\" " + std::string(problem));
}

std::optional<StoredValue> StoredValue::Member(const char* name) {
    const std::string place = where + "." + name;
    if (source) {
        if (!source->is_object()) Fail("must be an object");
        const auto found = source->find(name);
        if (found == source->end() || found->is_null()) return std::nullopt;
        return StoredValue(&*found, nullptr, place);
    }
    if (!target->is_object()) *target = nlohmann::ordered_json::object();
    // Adding a member to an ordered_json object may move the earlier ones, so finish with the
    // returned value before asking this object for another.
    return StoredValue(nullptr, &(*target)[name], place);
}

size_t StoredValue::BeginList(size_t sizeToWrite) {
    if (source) {
        if (!source->is_array()) Fail("must be a list");
        return source->size();
    }
    *target = nlohmann::ordered_json::array();
    // All items exist before Item takes the address of one, since a later push_back could move
    // them.
    for (size_t i = 0; i < sizeToWrite; ++i) target->push_back(nullptr);
    return sizeToWrite;
}

// The index is not checked here; it must be below the count BeginList gave.
StoredValue StoredValue::Item(size_t index) {
    const std::string place = where + "[" + std::to_string(index) + "]";
    if (source) return StoredValue(&(*source)[index], nullptr, place);
    return StoredValue(nullptr, &(*target)[index], place);
}

void StoredValue::Transfer(bool& value) {
    if (target) {
        *target = value;
    } else if (source->is_boolean()) {
        value = source->get<bool>();
    } else {
        Fail("must be true or false");
    }
}

void StoredValue::Transfer(int& value) {
    if (target) {
        *target = value;
        return;
    }
    // A number written as 1.0 is refused too, since the parser holds it as floating point.
    if (!source->is_number_integer()) Fail("must be a whole number");
    const auto number = source->get<int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) Fail("is out of range");
    value = static_cast<int>(number);
}

void StoredValue::Transfer(float& value) {
    if (target) {
        *target = std::isfinite(value) ? value : 0.0f;
        return;
    }
    if (!source->is_number()) Fail("must be a number");
    const auto number = source->get<double>();
    // Compared as a double, before narrowing: 1e39 fits a double but no float.
    if (std::abs(number) > std::numeric_limits<float>::max()) Fail("is out of range");
    value = static_cast<float>(number);
}

void StoredValue::Transfer(std::string& value) {
    if (target) {
        *target = value;
    } else if (source->is_string()) {
        value = source->get<std::string>();
    } else {
        Fail("must be a string");
    }
}

// Each component is a field of its own, so {"y": 2} changes only y.
void StoredValue::Transfer(Vec3& value) {
    (*this)("x", value.x)("y", value.y)("z", value.z);
}

void StoredValue::Transfer(DateTime& value) {
    if (target) {
        *target = value.ToString();
        return;
    }
    std::string text;
    Transfer(text);
    const auto parsed = DateTime::Parse(text);
    if (!parsed) Fail("must be a date and time such as \"2031-05-17T09:30:00.0000000\"");
    value = *parsed;
}

void StoredValue::Transfer(std::map<std::string, std::string>& value) {
    if (target) {
        *target = nlohmann::ordered_json::object();
        for (const auto& [key, text] : value) (*target)[key] = text;
        return;
    }
    if (!source->is_object()) Fail("must be an object of strings");
    // Reading replaces the old entries instead of merging with them.
    value.clear();
    for (const auto& [key, text] : source->items()) {
        // The temporary exists to put the key into the message. Unlike a null field, a null entry
        // fails.
        if (!text.is_string()) StoredValue(&text, nullptr, where + "." + key).Fail("must be a string");
        value[key] = text.get<std::string>();
    }
}

}  // namespace ink
