#include "playtest/NewGameSave.h"

#include <fstream>
#include <stdexcept>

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
            FindValues(item.value(), name, found);
        }
    } else if (node.is_array()) {
        for (ordered_json& item : node) FindValues(item, name, found);
    }
}

bool SameKind(const ordered_json& a, const ordered_json& b) {
    return (a.is_number() && b.is_number()) || a.type() == b.type();
}

}  // namespace

void ChangeNewGameSave(GameSetup& setup, const std::vector<std::string>& assignments,
                       const std::filesystem::path& folder) {
    if (assignments.empty()) return;
    ordered_json save = ReadNewGameSave(setup.world.contentDirs);
    for (const std::string& assignment : assignments) {
        const size_t equals = assignment.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw std::invalid_argument(fmt::format("--save wants NAME=VALUE, not \"{}\"", assignment));
        }
        const std::string name = assignment.substr(0, equals);
        const ordered_json value = ordered_json::parse(assignment.substr(equals + 1), nullptr, false);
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
    std::filesystem::create_directories(folder);
    // Written before any world exists, so by hand rather than through the game's file writer.
    std::ofstream file{folder / "save.json"};
    file << save.dump(2);
    if (!file.flush()) throw std::runtime_error(fmt::format("cannot write {}", (folder / "save.json").string()));
    setup.world.contentDirs.insert(setup.world.contentDirs.begin(), folder);
}

}  // namespace ink::playtest
