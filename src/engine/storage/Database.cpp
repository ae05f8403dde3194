/*
 * Keeps typed values in named entries in named tables and converts the whole to and from JSON
 * text. Each level is a vector searched by name from the front, which preserves the order at the
 * cost of linear lookups. FromJson walks the parsed tree with helpers that carry a `place` for
 * error messages, and ReadValue picks a value's class by the type name in the text. ToJson goes
 * the other way through WriteValue, and both directions leave the fields to the value's own Store.
 */
#include "engine/storage/Database.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/storage/JsonText.h"

namespace ink {

namespace {

using Json = nlohmann::ordered_json;

// The text, from the outside in: a list of {"Key": table, "Value": {"entries": [{"Key": entry, "Value": {"selected":
// false, "data": {name: {TypeName: {"$type": TypeName, ...fields, "OnValueChanged": null}}}}}]}}.

[[noreturn]] void Fail(const std::string& place, std::string_view problem) {
    throw DatabaseError(place + " " + std::string(problem));
}

// The result points into `object`, so the parsed root has to outlive it. A member whose value is
// null counts as present.
const Json& Member(const Json& object, const char* name, const std::string& place) {
    if (!object.is_object()) Fail(place, "must be an object");
    const auto found = object.find(name);
    if (found == object.end()) Fail(place, "has no \"" + std::string(name) + "\"");
    return *found;
}

/// A {"Key": ..., "Value": ...} pair.
std::pair<std::string, const Json*> KeyAndValue(const Json& pair, const std::string& place) {
    const Json& key = Member(pair, "Key", place);
    if (!key.is_string()) Fail(place, "has a \"Key\" that is not a string");
    return {key.get<std::string>(), &Member(pair, "Value", place)};
}

const Json& List(const Json& list, const std::string& place) {
    if (!list.is_array()) Fail(place, "must be a list");
    return list;
}

// Lookups stop at the first match, so a second item of the same name could never be reached; it is
// refused here instead. Names of values need no such check, being keys of one JSON object.
template <class T>
void RejectTwice(const std::vector<Database::Named<T>>& named, const std::string& name, const std::string& place) {
    if (std::any_of(named.begin(), named.end(), [&](const auto& item) { return item.name == name; })) {
        Fail(place, "repeats \"" + name + "\"");
    }
}

std::unique_ptr<DatabaseValue> ReadValue(const Json& wrapper, const ValueTypes& types, const std::string& place) {
    // The size is checked first because the lines below take the first member unseen, which an
    // empty object lacks.
    if (!wrapper.is_object() || wrapper.size() != 1) Fail(place, "must be an object with one member, its type");
    const std::string typeName = wrapper.begin().key();
    const Json& content = wrapper.front();
    const std::string here = place + "." + typeName;
    if (!content.is_object()) Fail(here, "must be an object");
    const auto declared = content.find("$type");
    if (declared != content.end() && (!declared->is_string() || declared->get<std::string>() != typeName)) {
        Fail(here, "has a \"$type\" that differs from its name");
    }
    std::unique_ptr<DatabaseValue> value;
    // Create and Store report a problem without its position. Catching it here puts the path in
    // front, as in: "Shop/Sword".price.FooType names the unknown type "FooType".
    try {
        value = types.Create(typeName);
        StoredValue stored = StoredValue::Reading(content);
        value->Store(stored);
    } catch (const DatabaseError& error) {
        Fail(here, error.what());
    }
    return value;
}

// ordered_json keeps members as they were inserted, so "$type" comes first, then what Store adds,
// then "OnValueChanged". The value is not const because the same Store also reads.
Json WriteValue(DatabaseValue& value) {
    Json content = Json::object();
    content["$type"] = std::string(value.TypeName());
    StoredValue stored = StoredValue::Writing(content);
    value.Store(stored);
    content["OnValueChanged"] = nullptr;
    Json wrapper = Json::object();
    wrapper[std::string(value.TypeName())] = std::move(content);
    return wrapper;
}

template <class T>
auto FindNamed(T& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.name == name; });
}

}  // namespace

std::unique_ptr<DatabaseValue> ValueTypes::Create(const std::string& name) const {
    const auto found = factories.find(name);
    if (found == factories.end()) throw DatabaseError("names the unknown type \"" + name + "\"");
    return found->second();
}

Database Database::FromJson(std::string_view text, const ValueTypes& types, std::string_view version) {
    if (version != "1.0") throw DatabaseError("the layout \"" + std::string(version) + "\" is unknown");
    Json root;
    try {
        root = ParseOrderedJsonText(text, JsonComments::Allowed);
    } catch (const JsonTextError& error) {
        throw DatabaseError(error.TooDeep() ? error.what() : "the text is not JSON");
    }
    // Filled locally and returned only at the end, so a text that fails halfway throws and yields
    // no partial database.
    Database database;
    const Json& tables = List(root, "the text");
    for (size_t t = 0; t < tables.size(); ++t) {
        const auto [tableName, tableValue] = KeyAndValue(tables[t], "table " + std::to_string(t));
        const std::string tablePlace = "table \"" + tableName + "\"";
        RejectTwice(database.tables, tableName, "the text");
        const Json& entries = List(Member(*tableValue, "entries", tablePlace), tablePlace + ".entries");
        Table table;
        for (size_t e = 0; e < entries.size(); ++e) {
            const auto [entryName, entryValue] = KeyAndValue(entries[e], tablePlace + " entry " + std::to_string(e));
            const std::string entryPlace = "\"" + tableName + "/" + entryName + "\"";
            RejectTwice(table, entryName, tablePlace);
            const Json& values = Member(*entryValue, "data", entryPlace);
            if (!values.is_object()) Fail(entryPlace + ".data", "must be an object");
            Entry entry;
            for (const auto& [name, wrapper] : values.items()) {
                entry.push_back({name, ReadValue(wrapper, types, entryPlace + "." + name)});
            }
            table.push_back({entryName, std::move(entry)});
        }
        database.tables.push_back({tableName, std::move(table)});
    }
    return database;
}

std::string Database::ToJson() const {
    Json root = Json::array();
    for (const auto& [tableName, table] : tables) {
        Json entries = Json::array();
        for (const auto& [entryName, entry] : table) {
            Json values = Json::object();
            for (const auto& [name, value] : entry) values[name] = WriteValue(*value);
            Json content = Json::object();
            // Always false: FromJson takes only "data" from this object and keeps nothing of
            // "selected".
            content["selected"] = false;
            content["data"] = std::move(values);
            // nlohmann reads a braced list of pairs that each begin with a string as an object, so
            // this becomes {"Key": ..., "Value": ...} rather than nested lists.
            entries.push_back(Json{{"Key", entryName}, {"Value", std::move(content)}});
        }
        root.push_back(Json{{"Key", tableName}, {"Value", Json{{"entries", std::move(entries)}}}});
    }
    return root.dump(1, '\t');
}

const Database::Table* Database::FindTable(std::string_view name) const {
    const auto found = FindNamed(tables, name);
    return found == tables.end() ? nullptr : &found->content;
}

const Database::Entry* Database::FindEntry(EntryKey key) const {
    const Table* table = FindTable(key.table);
    if (!table) return nullptr;
    const auto found = FindNamed(*table, key.entry);
    return found == table->end() ? nullptr : &found->content;
}

// A const Database still hands out a changeable value, as a const unique_ptr does not make its
// target const. Find and Get build on this.
DatabaseValue* Database::FindValue(ValueKey key) const {
    const Entry* entry = FindEntry(key.entry);
    if (!entry) return nullptr;
    const auto found = FindNamed(*entry, key.name);
    return found == entry->end() ? nullptr : found->content.get();
}

// Missing levels are appended, so the order is that of adding, while a value that exists is
// replaced in its old position. The old object is destroyed then, and references to it end.
void Database::Put(ValueKey key, std::unique_ptr<DatabaseValue> value) {
    auto table = FindNamed(tables, key.entry.table);
    // insert returns an iterator to the new table, which is needed because growing the vector can
    // invalidate the earlier one.
    if (table == tables.end()) table = tables.insert(tables.end(), {std::string(key.entry.table), {}});
    auto entry = FindNamed(table->content, key.entry.entry);
    if (entry == table->content.end()) {
        entry = table->content.insert(table->content.end(), {std::string(key.entry.entry), {}});
    }
    const auto found = FindNamed(entry->content, key.name);
    if (found != entry->content.end()) {
        found->content = std::move(value);
    } else {
        entry->content.push_back({std::string(key.name), std::move(value)});
    }
}

bool Database::HasEntry(EntryKey key) const {
    return FindEntry(key) != nullptr;
}

// A missing entry and one without values look alike here; HasEntry tells them apart.
const Database::Entry& Database::Values(EntryKey key) const {
    static const Entry none;
    const Entry* entry = FindEntry(key);
    return entry ? *entry : none;
}

std::vector<std::string> Database::Entries(std::string_view table) const {
    std::vector<std::string> names;
    if (const Table* found = FindTable(table)) {
        for (const auto& entry : *found) names.push_back(entry.name);
    }
    return names;
}

bool Database::HasTable(std::string_view table) const {
    return FindTable(table) != nullptr;
}

void Database::AddTable(std::string_view table) {
    if (!HasTable(table)) tables.push_back({std::string(table), {}});
}

// Takes out the value alone: an entry left empty stays, and HasEntry remains true for it.
// References to the other values hold, since erasing moves the unique_ptrs and not what they point
// to.
void Database::Remove(ValueKey key) {
    auto table = FindNamed(tables, key.entry.table);
    if (table == tables.end()) return;
    auto entry = FindNamed(table->content, key.entry.entry);
    if (entry == table->content.end()) return;
    const auto found = FindNamed(entry->content, key.name);
    if (found != entry->content.end()) entry->content.erase(found);
}

// The entry's values die with it; the table stays even when this was its last entry.
void Database::RemoveEntry(EntryKey key) {
    auto table = FindNamed(tables, key.table);
    if (table == tables.end()) return;
    const auto found = FindNamed(table->content, key.entry);
    if (found != table->content.end()) table->content.erase(found);
}

}  // namespace ink
