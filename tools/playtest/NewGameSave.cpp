/*
 * Changes JSON files that a game reads from its content folders, before any world exists. Both
 * entry points load the first copy found, apply the NAME=VALUE assignments in memory and write the
 * result to a folder put at the front of the list, so a search in list order meets the changed
 * copy first. The file is written only after every assignment has passed, so a refused one leaves
 * folder and setup as they were. A later call with the same setup reads the earlier result and
 * adds to it.
 */
#include "playtest/NewGameSave.h"

#include <fstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/storage/Files.h"

namespace ink::playtest {

namespace {

using nlohmann::ordered_json;

/// The save's file as the game finds it: the first content folder that has one.
ordered_json ReadNewGameSave(const std::vector<std::filesystem::path>& contentDirs) {
    for (const std::filesystem::path& folder : contentDirs) {
        if (const auto text = ReadWholeFile(folder / "save.json")) {
            // Malformed text throws here rather than moving on to the next folder; comments in the
            // file are ignored.
            return ordered_json::parse(*text, nullptr, true, true);
        }
    }
    throw std::invalid_argument("no content folder holds save.json");
}

/// A typed value of the save looks like {"IntType": {"$type": "IntType", "_int": 10, ...}}; gives its "_int".
ordered_json* PlainField(ordered_json& typed) {
    if (!typed.is_object() || typed.size() != 1) return nullptr;
    ordered_json& inner = typed.begin().value();
    if (!inner.is_object()) return nullptr;
    // The first key with a leading underscore wins, in file order: in the example above "$type" is
    // passed over and "_int" is taken.
    for (auto field = inner.begin(); field != inner.end(); ++field) {
        if (field.key().starts_with('_')) return &field.value();
    }
    return nullptr;
}

/// Every value named `name` in the "data" of any entry.
void FindValues(ordered_json& node, const std::string& name, std::vector<ordered_json*>& found) {
    if (node.is_object()) {
        for (auto item = node.begin(); item != node.end(); ++item) {
            if (item.key() == "data" && item.value().is_object() && item.value().contains(name)) {
                if (ordered_json* field = PlainField(item.value()[name])) found.push_back(field);
            }
            // The search also descends into a "data" object that has just matched, so one name can
            // yield several fields. The pointers aim into the tree itself, which must outlive
            // them.
            FindValues(item.value(), name, found);
        }
    } else if (node.is_array()) {
        for (ordered_json& item : node) FindValues(item, name, found);
    }
}

bool SameKind(const ordered_json& a, const ordered_json& b) {
    // The parser types 1, -1 and 2.5 differently (unsigned, signed, float), so numbers count as
    // one kind and a saved 10 can become 2.5.
    return (a.is_number() && b.is_number()) || a.type() == b.type();
}

/// NAME and VALUE of an option's NAME=VALUE.
std::pair<std::string, std::string> SplitAssignment(std::string_view option, const std::string& assignment) {
    // Only the first equals sign splits: "a=b=c" gives "a" and "b=c". "=5" is refused, while an
    // empty value passes here.
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) {
        throw std::invalid_argument(fmt::format("{} wants NAME=VALUE, not \"{}\"", option, assignment));
    }
    return {assignment.substr(0, equals), assignment.substr(equals + 1)};
}

/// Writes the changed file below `folder` and puts the folder first among the content folders, once.
void WriteFirstContent(GameSetup& setup, const std::filesystem::path& folder, const std::filesystem::path& file,
                       const ordered_json& value) {
    std::filesystem::create_directories((folder / file).parent_path());
    // Written before any world exists, so by hand rather than through the game's file writer.
    std::ofstream out{folder / file};
    out << value.dump(2);
    // Flushing first brings buffered write errors to light here, before the folder joins the list.
    if (!out.flush()) throw std::runtime_error(fmt::format("cannot write {}", (folder / file).string()));
    std::vector<std::filesystem::path>& dirs = setup.world.contentDirs;
    if (dirs.empty() || dirs.front() != folder) dirs.insert(dirs.begin(), folder);
}

}  // namespace

void ChangeNewGameSave(GameSetup& setup, const std::vector<std::string>& assignments,
                       const std::filesystem::path& folder) {
    if (assignments.empty()) return;
    ordered_json save = ReadNewGameSave(setup.world.contentDirs);
    for (const std::string& assignment : assignments) {
        const auto [name, text] = SplitAssignment("--save", assignment);
        // With exceptions off, bad JSON comes back as a discarded value, so the error can name the
        // assignment.
        const ordered_json value = ordered_json::parse(text, nullptr, false);
        if (value.is_discarded()) {
            throw std::invalid_argument(fmt::format("--save {}: the value is not JSON (a text needs quotes)", name));
        }
        std::vector<ordered_json*> found;
        FindValues(save, name, found);
        if (found.empty()) throw std::invalid_argument(fmt::format("--save: the new game's save has no {}", name));
        for (ordered_json* field : found) {
            if (!SameKind(*field, value)) {
                throw std::invalid_argument(fmt::format("--save {}: {} is not of the saved kind", name, value.dump()));
            }
            *field = value;
        }
    }
    WriteFirstContent(setup, folder, "save.json", save);
}

void ChangeServicesSettings(GameSetup& setup, const std::vector<std::string>& assignments,
                            const std::filesystem::path& folder) {
    if (assignments.empty()) return;
    const std::filesystem::path file = std::filesystem::path{"services"} / "settings.json";
    ordered_json settings;
    for (const std::filesystem::path& dir : setup.world.contentDirs) {
        if (const auto text = ReadWholeFile(dir / file)) {
            settings = ordered_json::parse(*text, nullptr, true, true);
            break;
        }
    }
    // The value starts as null, so this catches both a file that was not found and one whose top
    // level is not an object.
    if (!settings.is_object()) throw std::invalid_argument("no content folder holds services/settings.json");
    for (const std::string& assignment : assignments) {
        const auto [name, text] = SplitAssignment("--services", assignment);
        // The contains test must come first, since operator[] on a mutable object would add the
        // missing name as null.
        if (!settings.contains(name) || !settings[name].is_string()) {
            throw std::invalid_argument(fmt::format("--services: the services settings have no {}", name));
        }
        // Every setting is a text; quotes around it are optional.
        const ordered_json quoted = ordered_json::parse(text, nullptr, false);
        // "abc" in quotes loses them, a bare abc fails to parse and is kept as typed, and 12
        // parses as a number and so stays the text 12.
        settings[name] = quoted.is_string() ? quoted.get<std::string>() : text;
    }
    WriteFirstContent(setup, folder, file, settings);
}

}  // namespace ink::playtest
