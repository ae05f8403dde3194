/*
 * Reads the members of a content object into typed fields and notes which keys were used. A Fields
 * object is created first, then the keys are taken, and RejectUnknownKeys comes last, when
 * whatever is left over must be a mistake. The ReadField overloads convert a single value; those
 * for objects and events also need the bindings and the scene object in the source, which an
 * asset's fields lack.
 */
#include "engine/content/Fields.h"

#include <fmt/format.h>

#include "engine/content/Bindings.h"

namespace ink {

namespace {

template <int count>
glm::vec<count, float> ReadVector(const ContentValue& value) {
    glm::vec<count, float> vector{0};
    // One number fills all components: 2 as a Vec3 gives (2, 2, 2).
    if (value.IsNumber()) return glm::vec<count, float>{value.AsFloat()};
    const auto items = value.Items();
    if (items.size() != count) value.Fail(fmt::format("must be a list of {} numbers, or one number", count));
    for (int i = 0; i < count; ++i) vector[i] = items[i].AsFloat();
    return vector;
}

}  // namespace

SceneObject& FieldSource::ResolveObject() const {
    if (!bindings || !object) value.Fail("names an object, which only a field of a scene object may do");
    return bindings->Resolve(value, *object);
}

Fields::Fields(const FieldSource& from, std::initializer_list<std::string_view> ignored) : source(from) {
    const auto members = source.value.Members();
    // `taken` runs parallel to the members, index by index. Members throws when the value is no
    // object, so a Fields object exists just for objects.
    taken.assign(members.size(), false);
    for (size_t i = 0; i < members.size(); ++i) {
        for (const std::string_view key : ignored) {
            if (members[i].Key() == key) taken[i] = true;
        }
    }
}

const ContentValue* Fields::Take(std::string_view key) {
    const auto members = source.value.Members();
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].Key() != key) continue;
        taken[i] = true;
        return &members[i];
    }
    return nullptr;
}

void Fields::RejectUnknownKeys() const {
    const auto members = source.value.Members();
    for (size_t i = 0; i < members.size(); ++i) {
        // Fails at the first leftover key in the order written. Calling this before the fields are
        // read would reject valid keys.
        if (!taken[i]) members[i].Fail("is unknown here");
    }
}

Fields& Fields::Offer(std::string_view name, const Trackable* owner, Binder binder) {
    // Without bindings or an object, as when an asset is described, the offer is dropped quietly,
    // so the same chain of calls works there too.
    if (source.bindings && source.object) source.bindings->Offer(*source.object, name, owner, std::move(binder));
    return *this;
}

void ReadField(const FieldSource& source, bool& field) {
    field = source.value.AsBool();
}

void ReadField(const FieldSource& source, int& field) {
    field = source.value.AsInt();
}

void ReadField(const FieldSource& source, float& field) {
    field = source.value.AsFloat();
}

void ReadField(const FieldSource& source, double& field) {
    field = source.value.AsDouble();
}

void ReadField(const FieldSource& source, std::string& field) {
    field = source.value.AsString();
}

void ReadField(const FieldSource& source, Vec2& field) {
    field = ReadVector<2>(source.value);
}

void ReadField(const FieldSource& source, Vec3& field) {
    field = ReadVector<3>(source.value);
}

void ReadField(const FieldSource& source, Vec4& field) {
    field = ReadVector<4>(source.value);
}

void ReadField(const FieldSource& source, Color& field) {
    const std::string& text = source.value.AsString();
    std::optional<Color> color;
    if (text.starts_with('#')) {
        color = Color::FromHex(text);
    } else if (const ContentValue* named = Service<Content>().ReadJson("palette").Find(text)) {
        // The entry must itself be a hex colour; it is not looked up in the palette again. Text
        // that starts with '#' does not need the palette file at all.
        color = Color::FromHex(named->AsString());
    } else {
        source.value.Fail(fmt::format("names no colour: \"{}\" is not in the palette", text));
    }
    if (!color) source.value.Fail("must be a colour such as \"#rrggbb\" or \"#rrggbbaa\"");
    field = *color;
}

void ReadField(const FieldSource& source, LayerMask& field) {
    LayerMask mask;
    for (const ContentValue& item : source.value.Items()) {
        const int layer = item.AsInt();
        if (layer < 0 || layer > 31) item.Fail("must be a layer from 0 to 31");
        // [0, 3] sets bits 0 and 3, that is 1 | 8 = 9, and a repeated layer changes nothing. The
        // unsigned 1 keeps the shift by 31 well defined.
        mask.bits |= 1u << layer;
    }
    field = mask;
}

void ReadField(const FieldSource& source, Event<>& field) {
    if (source.value.IsNull()) return;
    if (!source.bindings || !source.object)
        source.value.Fail("holds calls, which only a field of a scene object may do");
    // The calls are merely noted, with the addresses of the event and the value, so both must stay
    // where they are until BindCalls.
    source.bindings->AddCalls(field, source.value, *source.object);
}

void ReadField(const FieldSource& source, Ref<SceneObject>& field) {
    // Unlike a call, a reference is resolved at once, so the named object must already be in the
    // tree when this field is read.
    field = source.value.IsNull() ? nullptr : &source.ResolveObject();
}

void ReadField(const FieldSource& source, Ref<Transform>& field) {
    field = source.value.IsNull() ? nullptr : &source.ResolveObject().transform();
}

namespace detail {

size_t ReadEnum(const ContentValue& value, std::span<const std::string_view> names) {
    const std::string& name = value.AsString();
    for (size_t i = 0; i < names.size(); ++i) {
        // An empty name cannot be chosen and is left out of the message, but it keeps its place:
        // in {"A", "", "C"} the text "C" gives 2.
        if (!names[i].empty() && names[i] == name) return i;
    }
    std::string known;
    for (const std::string_view candidate : names) {
        if (candidate.empty()) continue;
        if (!known.empty()) known += ", ";
        known += candidate;
    }
    value.Fail(fmt::format("must be one of {}", known));
}

}  // namespace detail

}  // namespace ink
