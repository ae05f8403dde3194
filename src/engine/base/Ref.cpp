#include "engine/base/Ref.h"

#include <stdexcept>
#include <string>

namespace ink {

namespace {

/// The generation of every slot, and the slots that are free again. It is never destroyed, so that Trackables with
/// static storage may outlive the end of main.
struct GenerationTable {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> free;
};

GenerationTable& Table() {
    static auto* table = new GenerationTable;
    return *table;
}

}  // namespace

Trackable::Trackable() {
    GenerationTable& table = Table();
    if (table.free.empty()) {
        table.free.push_back(static_cast<uint32_t>(table.generations.size()));
        table.generations.push_back(0);
    }
    life.slot = table.free.back();
    table.free.pop_back();
    uint32_t& generation = table.generations[life.slot];
    if (++generation == 0) generation = 1;  // 0 stands for "never alive"
    life.generation = generation;
    Lifetime::generations = table.generations.data();
}

Trackable::~Trackable() {
    Expire();
}

void Trackable::Expire() {
    if (life.generation == 0) return;
    GenerationTable& table = Table();
    ++table.generations[life.slot];
    table.free.push_back(life.slot);
    life.generation = 0;
}

void ThrowNullRef(const char* where) {
    throw std::logic_error(std::string("followed a null handle in ") + where);
}

}  // namespace ink
