/*
 * Makes one damaged copy of a good file per call, and names the damage in `how`. Mutate draws
 * between blind damage to the bytes and damage that follows the format; the latter falls back to
 * Blind when the file offers nothing to work on. JSON is parsed, changed at a random node and
 * written again, with a placeholder swapped afterwards for text that a JSON value cannot express.
 * The content store is walked for its count and length fields, and one of them is overwritten.
 * Each choice draws from the one generator, so adding, removing or reordering a draw changes what
 * a given seed produces.
 */
#include "Mutator.h"

#include <array>
#include <vector>

#include <nlohmann/json.hpp>

namespace ink::damaged {
namespace {

using Json = nlohmann::ordered_json;

/// Stands in for text that a JSON value cannot hold, and is replaced in the written text.
constexpr std::string_view placeholder = "@@DAMAGE@@";

// Lists a node before its children, so the root is among the candidates and a whole document can
// be replaced. The pointers lead into the tree itself and go stale once a container above them
// changes, so a caller makes one change and then stops using them.
void Collect(Json& node, std::vector<Json*>& nodes) {
    nodes.push_back(&node);
    if (node.is_structured()) {
        for (Json& child : node) Collect(child, nodes);
    }
}

std::string Replaced(std::string text, std::string_view what, std::string_view with) {
    // Replaces the first match only; text without a match comes back unchanged.
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

/// Reads the content store's layout far enough to find where its count and its lengths sit.
std::vector<size_t> LengthOffsets(std::string_view bytes) {
    std::vector<size_t> offsets;
    size_t at = 8;
    const auto number = [&](size_t offset) -> uint32_t {
        uint32_t value = 0;
        // Reads the lowest byte first in the file: 02 01 00 00 gives 258. The cast to unsigned
        // char keeps a byte such as 0xff from being sign-extended over the higher bits.
        for (size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
        return value;
    };
    // Below 12 bytes there is no whole count to read; the empty list makes Store fall back to
    // Blind.
    if (bytes.size() < at + 4) return offsets;
    offsets.push_back(at);  // the count of assets
    const uint32_t count = number(at);
    at += 4;
    // Notes where a length sits and steps over it and its text: at offset 12 with length 5, the
    // next field starts at 21. The offset is noted only when all four bytes are there, so Store
    // can overwrite it without a range check. False means that the bytes ran out and the walk must
    // end.
    const auto text = [&]() {
        if (at + 4 > bytes.size()) return false;
        offsets.push_back(at);
        at += 4 + number(at);
        return at <= bytes.size();
    };
    for (uint32_t i = 0; i < count; ++i) {
        if (!text()) break;  // the id
        at += 4;             // the type
        if (!text() || !text()) break;
        // Fixed-size fields are skipped unchecked; the next call of text() finds out if that went
        // past the end.
        at += 16;
        if (!text()) break;
        at += 12;
    }
    return offsets;
}

}  // namespace

std::string Mutator::Mutate(const std::string& good, Format format, std::string& how) {
    // An empty file has no structure to damage, so it goes to Blind whatever the draw says.
    if (Below(2) == 0 || good.empty()) return Blind(good, how);
    return format == Format::Json ? Structured(good, how) : Store(good, how);
}

std::string Mutator::Blind(std::string bytes, std::string& how) {
    const size_t size = bytes.size();
    switch (Below(5)) {
        case 0: {
            const size_t flips = 1 + Below(8);
            how = "bit flips";
            // Two flips can hit the same bit and cancel out. The size test keeps an empty file
            // from being indexed.
            for (size_t i = 0; i < flips && size > 0; ++i) bytes[Below(size)] ^= static_cast<char>(1 << Below(8));
            return bytes;
        }
        case 1: {
            // Every class of length: nothing, a few bytes, a quarter, a half, all but the last, anywhere.
            const std::array<size_t, 6> lengths{0, 1 + Below(16), size / 4, size / 2, size ? size - 1 : 0, Below(size)};
            static constexpr std::array<const char*, 6> names{"cut to nothing",   "cut to a few bytes",
                                                              "cut to a quarter", "cut in half",
                                                              "last byte cut",    "cut anywhere"};
            const size_t which = Below(lengths.size());
            how = names[which];
            // The minimum matters for short files: resize would otherwise lengthen a 5-byte file
            // with zeros when the draw asks for 12.
            bytes.resize(std::min(size, lengths[which]));
            return bytes;
        }
        case 2: {
            // The explicit length keeps the leading NUL, at which a view made from the plain
            // literal would end.
            static constexpr std::string_view special{"\0\"{}[]\\,:\xff\n", 12};
            const size_t count = 1 + Below(16);
            std::string inserted;
            for (size_t i = 0; i < count; ++i) {
                inserted += Below(2) ? special[Below(special.size())] : static_cast<char>(Below(256));
            }
            how = "bytes inserted";
            bytes.insert(Below(size + 1), inserted);
            return bytes;
        }
        case 3: {
            const size_t at = Below(size);
            how = "bytes deleted";
            // Takes out up to 16 bytes or up to the whole rest. erase stops at the end, so at 90
            // of 100 bytes a draw of 16 removes 10.
            bytes.erase(at, 1 + Below(Below(2) ? 16 : size - at));
            return bytes;
        }
        default: {
            // A stretch of the file written twice, as a torn write might leave it.
            const size_t at = Below(size);
            const size_t count = 1 + Below(std::min<size_t>(size - at, 256));
            how = "bytes repeated";
            bytes.insert(Below(size + 1), bytes.substr(at, count));
            return bytes;
        }
    }
}

std::string Mutator::Structured(const std::string& good, std::string& how) {
    // Parses without exceptions and allows comments; text that is not JSON comes back as
    // discarded.
    Json document = Json::parse(good, nullptr, false, true);
    if (document.is_discarded()) return Blind(good, how);
    std::vector<Json*> nodes;
    Collect(document, nodes);
    Json& node = *nodes[Below(nodes.size())];
    std::string raw;  // text for the placeholder, when it is used
    // The cases that work on keys need an object with at least one member to pick from.
    std::vector<Json*> objects;
    for (Json* candidate : nodes) {
        if (candidate->is_object() && !candidate->empty()) objects.push_back(candidate);
    }

    switch (Below(9)) {
        case 0: {
            const std::array<Json, 8> others{"text", 17, -3.5, true, nullptr, Json::array(), Json::object(), "17"};
            how = "wrong type";
            node = others[Below(others.size())];
            break;
        }
        case 1: {
            const std::array<Json, 12> numbers{1e308,      -1e308, 3.5e38, 2147483648LL, -2147483649LL, INT64_MAX,
                                               UINT64_MAX, -1,     0,      1e-320,       -0.0,          4294967296LL};
            how = "huge or negative number";
            node = numbers[Below(numbers.size())];
            break;
        }
        case 2: {
            static constexpr std::array<std::string_view, 8> tokens{"NaN",    "Infinity", "-Infinity", "1e999",
                                                                    "-1e999", "\"NaN\"",  "\"inf\"",   "1e-999"};
            how = "not-a-number";
            raw = tokens[Below(tokens.size())];
            // The written text then holds the placeholder in quotes, and the quotes are replaced
            // with it. So NaN lands bare in the file, while the token "NaN" brings its own quotes.
            node = placeholder;
            break;
        }
        case 3: {
            if (objects.empty()) return Blind(good, how);
            Json& object = *objects[Below(objects.size())];
            how = "key missing";
            object.erase(std::next(object.begin(), static_cast<ptrdiff_t>(Below(object.size()))));
            break;
        }
        case 4: {
            if (objects.empty()) return Blind(good, how);
            Json& object = *objects[Below(objects.size())];
            const auto key = std::next(object.begin(), static_cast<ptrdiff_t>(Below(object.size())));
            // dump() gives the key quoted and escaped, just as the writer puts it, so the swapped
            // name matches the real one exactly.
            raw = Json(key.key()).dump();
            how = "key given twice";
            // The second one comes first or last, with its own value or another.
            Json copy = Below(2) ? key.value() : Json(-1);
            if (Below(2)) {
                Json reordered = Json::object();
                reordered[std::string(placeholder)] = copy;
                for (auto& [name, value] : object.items()) reordered[name] = value;
                object = std::move(reordered);
            } else {
                // An object cannot hold one key twice, so the copy goes in under the placeholder
                // name and gets its real name only in the finished text.
                object[std::string(placeholder)] = copy;
            }
            return Replaced(document.dump(1), Json(placeholder).dump(), raw);
        }
        case 5: {
            // The nesting is built as text and not as a Json tree, so this program need not
            // recurse through 200000 levels itself. At depth 3 the closed object form is
            // {"a":{"a":{"a":1}}}.
            const size_t depth = std::array<size_t, 4>{100, 1000, 20000, 200000}[Below(4)];
            const bool closed = Below(2);
            how = closed ? "nested deep" : "nested deep and never closed";
            raw = std::string(depth, Below(2) ? '[' : '{');
            if (raw[0] == '{') {
                raw.clear();
                for (size_t i = 0; i < depth; ++i) raw += "{\"a\":";
                raw += "1";
                if (closed) raw += std::string(depth, '}');
            } else if (closed) {
                raw += std::string(depth, ']');
            }
            node = placeholder;
            break;
        }
        case 6: {
            // Mostly just over the caps of the small files; now and then far beyond them.
            const size_t sizes[] = {70 << 10, 1 << 20, 9 << 20};
            // One draw in twenty takes the 9 MiB text; the others share 70 KiB and 1 MiB evenly.
            const size_t size = sizes[Below(20) == 0 ? 2 : Below(2)];
            how = "huge text";
            node = std::string(size, 'x');
            break;
        }
        case 7: {
            static constexpr std::array<std::string_view, 6> empties{"", " ", "null", "{}", "[]", "\"\""};
            how = "empty file";
            return std::string(empties[Below(empties.size())]);
        }
        default: {
            how = "text with odd characters";
            // The length of 5 keeps the NUL in the string. The writer's replace handler below puts
            // U+FFFD for invalid bytes, where the default handler would throw.
            node = std::string("\0\xff\xfe\"\\", 5) + (Below(2) ? "\xc3" : "\xed\xa0\x80");
            break;
        }
    }
    // Strings that are not valid UTF-8 would stop the writer, so they go in as they are.
    std::string text = document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!raw.empty()) text = Replaced(std::move(text), Json(placeholder).dump(), raw);
    return text;
}

std::string Mutator::Store(std::string bytes, std::string& how) {
    const std::vector<size_t> offsets = LengthOffsets(bytes);
    if (offsets.empty()) return Blind(std::move(bytes), how);
    const size_t at = offsets[Below(offsets.size())];
    // The walk notes the count first, so the front offset is the count and the others are text
    // lengths.
    how = at == offsets.front() ? "wrong count" : "wrong length";
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    // For a length of 5 the near misses are 6, 4 and 10. The arithmetic is unsigned and wraps, so
    // 0 minus 1 becomes 0xffffffff.
    const std::array<uint32_t, 8> wrong{0,          value + 1,  value - 1,  value * 2,
                                        0x7fffffff, 0xffffffff, 0x80000000, static_cast<uint32_t>(random())};
    const uint32_t chosen = wrong[Below(wrong.size())];
    // Writes the lowest byte first, the order in which it was read above.
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((chosen >> (8 * i)) & 0xff);
    return bytes;
}

}  // namespace ink::damaged
