#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ink {

/// Broken content. The message is one line that names the file and the key.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A JSON value from a content file that remembers where it was written. Asking it for the wrong kind of value throws
/// a ContentError that says so.
class ContentValue {
public:
    enum class Kind { Null, Bool, Number, String, List, Object };

    /// Parses JSON with comments. `file` is the name that errors give.
    static ContentValue Parse(std::string_view json, const std::string& file);

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsString() const { return kind == Kind::String; }
    bool IsList() const { return kind == Kind::List; }
    bool IsObject() const { return kind == Kind::Object; }

    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    double AsDouble() const;
    const std::string& AsString() const;
    /// The items of a list.
    std::span<const ContentValue> Items() const;
    /// The members of an object, in the order written.
    std::span<const ContentValue> Members() const;
    /// This value's key in its object.
    const std::string& Key() const { return key; }
    /// The member of an object, or null.
    const ContentValue* Find(std::string_view name) const;
    /// The member of an object, which must be there.
    const ContentValue& At(std::string_view name) const;

    /// Lays another value over this one: objects merge member by member, anything else replaces.
    void Overlay(const ContentValue& other);

    [[noreturn]] void Fail(std::string_view problem) const;

private:
    friend class ContentParser;

    void Expect(Kind wanted, const char* description) const;

    Kind kind = Kind::Null;
    int line = 0;
    double number = 0;
    const std::string* file = nullptr;  // interned
    std::string key;                    // an item of a list has the list's key
    std::string text;
    std::vector<ContentValue> children;
};

}  // namespace ink
