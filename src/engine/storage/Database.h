#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/StoredValue.h"

namespace ink {

using IntList = std::vector<int>;
using StringDictionary = std::map<std::string, std::string>;

/// How a type appears in a database's text. A record has a `typeName` and a `Store` of its own (see StoredValue).
template <class T>
struct StoredType {
    static constexpr std::string_view name = T::typeName;
};

// clang-format off
template <> struct StoredType<int> { static constexpr auto name = "IntType", field = "_int"; };
template <> struct StoredType<float> { static constexpr auto name = "FloatType", field = "_float"; };
template <> struct StoredType<bool> { static constexpr auto name = "BoolType", field = "_bool"; };
template <> struct StoredType<std::string> { static constexpr auto name = "StringType", field = "_string"; };
template <> struct StoredType<IntList> { static constexpr auto name = "IntListType", field = "_lsint"; };
template <> struct StoredType<StringDictionary> { static constexpr auto name = "DictionaryStringType", field = "_dicstring"; };
// clang-format on

/// A value of any type that a database can hold.
class DatabaseValue {
public:
    virtual ~DatabaseValue() = default;
    virtual std::string_view TypeName() const = 0;
    virtual void Store(StoredValue& stored) = 0;

    /// Null unless the value is exactly a T.
    template <class T>
    T* As();
};

template <class T>
class TypedValue final : public DatabaseValue {
public:
    std::string_view TypeName() const override { return StoredType<T>::name; }

    void Store(StoredValue& stored) override {
        if constexpr (requires { StoredType<T>::field; }) {
            T initial{};
            stored(StoredType<T>::field, value)("InitValue", initial);
        } else {
            value.Store(stored);
        }
    }

    T value{};
};

template <class T>
T* DatabaseValue::As() {
    auto* typed = dynamic_cast<TypedValue<T>*>(this);
    return typed ? &typed->value : nullptr;
}

/// The closed table of types that a text may name: the plain values and the given records.
class ValueTypes {
public:
    template <class... Records>
    static ValueTypes With() {
        ValueTypes types;
        types.Add<int, float, bool, std::string, IntList, StringDictionary, Records...>();
        return types;
    }

    /// Throws DatabaseError for an unknown name.
    std::unique_ptr<DatabaseValue> Create(const std::string& name) const;

private:
    template <class... Types>
    void Add() {
        (factories.emplace(StoredType<Types>::name, [] { return std::make_unique<TypedValue<Types>>(); }), ...);
    }

    std::map<std::string, std::function<std::unique_ptr<DatabaseValue>()>> factories;
};

struct EntryKey {
    std::string_view table;
    std::string_view entry;
};

struct ValueKey {
    EntryKey entry;
    std::string_view name;
};

/// Typed values in named entries in named tables, all kept in the order they were added, with one JSON text form.
/// A reference to a value stays good until that value is removed or replaced by one of another type.
class Database {
public:
    template <class T>
    struct Named {
        std::string name;
        T content;
    };
    using Entry = std::vector<Named<std::unique_ptr<DatabaseValue>>>;

    /// Reads the text that ToJson writes; the version names the layout, of which there is one so far. Throws
    /// DatabaseError, naming the place, for a text in another layout or a type that `types` does not hold.
    static Database FromJson(std::string_view text, const ValueTypes& types, std::string_view version = "1.0");
    std::string ToJson() const;

    /// Null when the value is missing or of another type.
    template <class T>
    T* Find(ValueKey key) const {
        DatabaseValue* value = FindValue(key);
        return value ? value->As<T>() : nullptr;
    }

    /// Throws DatabaseError when Find gives null.
    template <class T>
    T& Get(ValueKey key) const {
        if (T* value = Find<T>(key)) return *value;
        throw DatabaseError("the value \"" + std::string(key.name) + "\" is missing");
    }

    /// Adds a default value, with its table and entry, when Find gives null.
    template <class T>
    T& GetOrAdd(ValueKey key) {
        if (!Find<T>(key)) Put(key, std::make_unique<TypedValue<T>>());
        return Get<T>(key);
    }

    /// Changes a value that exists, and otherwise nothing. A value of another type is replaced.
    template <class T>
    bool Set(ValueKey key, T value) {
        if (!FindValue(key)) return false;
        Add(key, std::move(value));
        return true;
    }

    /// Sets the value, adding it, its entry and its table when missing.
    template <class T>
    T& Add(ValueKey key, T value) {
        if (T* existing = Find<T>(key)) {
            *existing = std::move(value);
        } else {
            auto added = std::make_unique<TypedValue<T>>();
            added->value = std::move(value);
            Put(key, std::move(added));
        }
        return Get<T>(key);
    }

    /// Whether there is a value of any type under the key.
    bool Has(ValueKey key) const { return FindValue(key) != nullptr; }
    bool HasEntry(EntryKey key) const;
    /// Empty when the entry is missing.
    const Entry& Values(EntryKey key) const;
    /// The entries' names in order; empty when the table is missing.
    std::vector<std::string> Entries(std::string_view table) const;
    bool HasTable(std::string_view table) const;
    void AddTable(std::string_view table);
    void Remove(ValueKey key);
    void RemoveEntry(EntryKey key);

private:
    using Table = std::vector<Named<Entry>>;

    const Table* FindTable(std::string_view name) const;
    const Entry* FindEntry(EntryKey key) const;
    DatabaseValue* FindValue(ValueKey key) const;
    void Put(ValueKey key, std::unique_ptr<DatabaseValue> value);

    std::vector<Named<Table>> tables;
};

}  // namespace ink
