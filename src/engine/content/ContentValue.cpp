/*
 * Parses JSON into a tree of values that know their file, line and key, and gives checked access
 * to them. The parser is a recursive descent over one string, with a shared position and line
 * counter that its helpers move forward; it stops at the first problem by throwing. Accessors
 * check the kind before they hand out data, so a mistake in content surfaces as an error at the
 * place where it was written. Overlay merges two such trees and keeps these origins.
 */
#include "engine/content/ContentValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include <fmt/format.h>

namespace ink {

namespace {

/// File names live as long as the program, so that every value can point at its own.
const std::string* Intern(const std::string& file) {
    // A set does not move its elements on insertion, so the returned pointers stay valid. The same
    // name gives the same pointer again.
    static std::set<std::string> names;
    return &*names.insert(file).first;
}

const char* KindName(ContentValue::Kind kind) {
    switch (kind) {
        case ContentValue::Kind::Null:
            return "null";
        case ContentValue::Kind::Bool:
            return "true or false";
        case ContentValue::Kind::Number:
            return "a number";
        case ContentValue::Kind::String:
            return "a string";
        case ContentValue::Kind::List:
            return "a list";
        case ContentValue::Kind::Object:
            return "an object";
    }
    return "?";
}

void AppendUtf8(std::string& text, uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        // The lead byte carries the top bits and the next byte the low six: 0xE9 becomes 0xC3
        // 0xA9. The longer forms below work alike, so 0x20AC becomes 0xE2 0x82 0xAC.
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

/// Reads JSON with // and /* */ comments, and lets a list or an object end with a comma.
class ContentParser {
public:
    ContentParser(std::string_view json, const std::string* file) : text(json), file(file) {}

    ContentValue ParseDocument() {
        ContentValue value = ParseValue("", 0);
        SkipSpace();
        if (at < text.size()) Fail("unexpected text after the end");
        return value;
    }

private:
    ContentValue ParseValue(const std::string& key, int depth) {
        // Parsing recurses for nested lists and objects, so this bounds the use of the stack. The
        // outermost value has depth 0.
        if (depth > 200) Fail("nested too deeply");
        SkipSpace();
        ContentValue value;
        value.file = file;
        // Taken after SkipSpace, so that the line is the one where the value begins and not where
        // the previous token ended.
        value.line = line;
        value.key = key;
        if (at >= text.size()) Fail("unexpected end of the file");
        const char c = text[at];
        if (c == '{') {
            value.kind = ContentValue::Kind::Object;
            ++at;
            for (;;) {
                SkipSpace();
                if (Peek() == '}') break;
                if (Peek() != '"') Fail("expected a key in quotes");
                const int keyLine = line;
                std::string name = ParseString();
                // Refusing duplicates here lets Find and Overlay stop at the first member with a
                // matching key.
                for (const ContentValue& member : value.children) {
                    if (member.key == name) {
                        line = keyLine;
                        Fail("\"" + name + "\" is written twice");
                    }
                }
                SkipSpace();
                if (Peek() != ':') Fail("expected ':' after \"" + name + "\"");
                ++at;
                value.children.push_back(ParseValue(name, depth + 1));
                // Errors about a member point at its key, even when the value starts on a later
                // line.
                value.children.back().line = keyLine;
                if (!Separator('}')) break;
            }
            Expect('}');
        } else if (c == '[') {
            value.kind = ContentValue::Kind::List;
            ++at;
            for (;;) {
                SkipSpace();
                if (Peek() == ']') break;
                // Items inherit the list's key, so an error about an item can still name the field
                // it belongs to.
                value.children.push_back(ParseValue(key, depth + 1));
                if (!Separator(']')) break;
            }
            Expect(']');
        } else if (c == '"') {
            value.kind = ContentValue::Kind::String;
            value.text = ParseString();
        } else if (Word("true")) {
            value.kind = ContentValue::Kind::Bool;
            value.number = 1;
        } else if (Word("false")) {
            value.kind = ContentValue::Kind::Bool;
        } else if (Word("null")) {
            value.kind = ContentValue::Kind::Null;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            value.kind = ContentValue::Kind::Number;
            const char* first = text.data() + at;
            const auto [end, error] = std::from_chars(first, text.data() + text.size(), value.number);
            // from_chars reports an overflow such as 1e999 through `error`, but it accepts "-inf"
            // as a number; the finiteness check catches that.
            if (error != std::errc{} || !std::isfinite(value.number)) Fail("a broken number");
            at += static_cast<size_t>(end - first);
        } else {
            Fail(fmt::format("unexpected '{}'", c));
        }
        return value;
    }

    /// After an item: true when another follows. A comma before the closing bracket is fine.
    bool Separator(char closing) {
        // For "[1, 2,]" the comma after 2 gives true, and the caller's loop then sees the bracket
        // and ends. A comma with no item before it does not come through here and fails in the
        // caller.
        SkipSpace();
        if (Peek() == ',') {
            ++at;
            return true;
        }
        if (Peek() != closing) Fail(fmt::format("expected ',' or '{}'", closing));
        return false;
    }

    std::string ParseString() {
        ++at;  // the opening quote
        std::string result;
        for (;;) {
            // A raw line break ends the attempt at once, so a forgotten quote is reported on its
            // own line and not at some later quote. Line breaks in a text are written as \n.
            if (at >= text.size() || text[at] == '\n') Fail("a string does not end");
            const char c = text[at++];
            if (c == '"') return result;
            if (c != '\\') {
                result += c;
                continue;
            }
            if (at >= text.size()) Fail("a string does not end");
            const char escaped = text[at++];
            switch (escaped) {
                case '"':
                    result += '"';
                    break;
                case '\\':
                    result += '\\';
                    break;
                case '/':
                    result += '/';
                    break;
                case 'b':
                    result += '\b';
                    break;
                case 'f':
                    result += '\f';
                    break;
                case 'n':
                    result += '\n';
                    break;
                case 'r':
                    result += '\r';
                    break;
                case 't':
                    result += '\t';
                    break;
                case 'u': {
                    uint32_t code = ParseHex4();
                    if (code >= 0xD800 && code < 0xDC00 && text.substr(at, 2) == "\\u") {
                        at += 2;
                        const uint32_t low = ParseHex4();
                        // The first escape holds the upper ten bits above 0x10000 and the second
                        // the lower ten. For D83D and DE00 that is 0x10000 + 0xF400 + 0x200 =
                        // 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(result, code);
                    break;
                }
                default:
                    Fail(fmt::format("unknown escape '\\{}'", escaped));
            }
        }
    }

    uint32_t ParseHex4() {
        uint32_t code = 0;
        const char* first = text.data() + at;
        if (text.size() < at + 4) Fail("a broken \\u escape");
        const auto [end, error] = std::from_chars(first, first + 4, code, 16);
        // from_chars stops quietly at the first character that is no hex digit, so "12G4" would
        // give 0x12; comparing `end` makes sure that all four were used.
        if (error != std::errc{} || end != first + 4) Fail("a broken \\u escape");
        at += 4;
        return code;
    }

    void SkipSpace() {
        while (at < text.size()) {
            const char c = text[at];
            if (c == '\n') {
                ++line;
                ++at;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++at;
            } else if (text.substr(at, 2) == "//") {
                while (at < text.size() && text[at] != '\n') ++at;
            } else if (text.substr(at, 2) == "/*") {
                const size_t end = text.find("*/", at + 2);
                if (end == std::string_view::npos) Fail("a comment does not end");
                // Jumping over the comment bypasses the counting above, so its line breaks are
                // added here to keep later error lines right.
                for (size_t i = at; i < end; ++i) line += text[i] == '\n';
                at = end + 2;
            } else {
                return;
            }
        }
    }

    bool Word(std::string_view word) {
        // What follows the word is not looked at: in "truex" the word matches, and the "x" then
        // fails as unexpected text in the caller.
        if (text.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }

    // The end of the text reads as '\0', which matches none of the expected characters, so callers
    // need no end check of their own.
    char Peek() const { return at < text.size() ? text[at] : '\0'; }

    void Expect(char c) {
        if (Peek() != c) Fail(fmt::format("expected '{}'", c));
        ++at;
    }

    [[noreturn]] void Fail(const std::string& problem) const {
        throw ContentError(fmt::format("{}:{}: {}", *file, line, problem));
    }

    std::string_view text;
    const std::string* file;
    size_t at = 0;
    int line = 1;
};

ContentValue ContentValue::Parse(std::string_view json, const std::string& file) {
    // The values copy their strings and point at the interned file name, so neither `json` nor
    // `file` has to outlive this call.
    return ContentParser(json, Intern(file)).ParseDocument();
}

bool ContentValue::AsBool() const {
    Expect(Kind::Bool, "true or false");
    return number != 0;
}

int ContentValue::AsInt() const {
    Expect(Kind::Number, "a whole number");
    // 2.0 passes and 2.5 does not. The range is checked before the cast, because converting a
    // double that does not fit into an int is undefined.
    if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        Fail("must be a whole number");
    }
    return static_cast<int>(number);
}

double ContentValue::AsDouble() const {
    Expect(Kind::Number, "a number");
    return number;
}

const std::string& ContentValue::AsString() const {
    Expect(Kind::String, "a string");
    return text;
}

std::span<const ContentValue> ContentValue::Items() const {
    Expect(Kind::List, "a list");
    return children;
}

std::span<const ContentValue> ContentValue::Members() const {
    Expect(Kind::Object, "an object");
    return children;
}

const ContentValue* ContentValue::Find(std::string_view name) const {
    // Asking something that is no object gives null and no error; At is the strict form.
    if (kind != Kind::Object) return nullptr;
    for (const ContentValue& member : children) {
        if (member.key == name) return &member;
    }
    return nullptr;
}

const ContentValue& ContentValue::At(std::string_view name) const {
    Expect(Kind::Object, "an object");
    if (const ContentValue* member = Find(name)) return *member;
    Fail(fmt::format("lacks \"{}\"", name));
}

void ContentValue::Overlay(const ContentValue& other) {
    // {"a": {"x": 1, "y": 2}, "b": [1, 2]} overlaid with {"a": {"y": 5}, "b": [3]} becomes {"a":
    // {"x": 1, "y": 5}, "b": [3]}. Lists are replaced whole, a null replaces too, and new members
    // go to the end.
    if (kind == Kind::Object && other.kind == Kind::Object) {
        for (const ContentValue& member : other.children) {
            bool merged = false;
            for (ContentValue& mine : children) {
                if (mine.key == member.key) {
                    mine.Overlay(member);
                    merged = true;
                    break;
                }
            }
            if (!merged) children.push_back(member);
        }
        return;
    }
    // The assignment also takes over the other value's file and line, so later errors point to
    // where the winning value was written. The key is put back, since it is this value's place in
    // its parent.
    std::string ownKey = std::move(key);
    *this = other;
    key = std::move(ownKey);
}

void ContentValue::Fail(std::string_view problem) const {
    // A value that did not come from the parser has no file.
    const std::string where = file ? fmt::format("{}:{}", *file, line) : std::string("content");
    if (key.empty()) throw ContentError(fmt::format("{}: {}", where, problem));
    throw ContentError(fmt::format("{}: \"{}\" {}", where, key, problem));
}

void ContentValue::Expect(Kind wanted, const char* description) const {
    if (kind != wanted) Fail(fmt::format("must be {}, not {}", description, KindName(kind)));
}

}  // namespace ink
