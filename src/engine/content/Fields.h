#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace ink {

class Bindings;

/// A value being read into a field, and the scene object whose field it is (null in an asset).
///
/// A new kind of field needs only an overload `void ReadField(const FieldSource&, Kind&)` beside its type.
struct FieldSource {
    const ContentValue& value;
    SceneObject* object = nullptr;
    Bindings* bindings = nullptr;

    FieldSource With(const ContentValue& part) const { return {part, object, bindings}; }
    /// The scene object that the value names.
    SceneObject& ResolveObject() const;
};

/// What Describe is given: it names each authored field once, and the loader does the rest.
///
///     void Door::Describe(Fields& fields) {
///         Interactable::Describe(fields);
///         fields.Required("leaf", leaf)("openAngle", openAngle)("OnOpened", OnOpened);
///         fields.Operation("Open", this, &Door::Open);
///     }
///
/// A field that content leaves out keeps its value; a key that no field takes is an error. Fields may be numbers,
/// strings, vectors, colours, enums, layer masks, Ref (an object, transform or component of the scene), pointers (an
/// asset or resource), Event<> (a list of calls), anything with a Describe of its own, and containers of all these.
class Fields {
public:
    /// `ignored` names keys that the caller has dealt with.
    explicit Fields(const FieldSource& from, std::initializer_list<std::string_view> ignored = {});

    template <class T>
    Fields& operator()(std::string_view key, T& field) {
        if (const ContentValue* value = Take(key)) ReadField(source.With(*value), field);
        return *this;
    }

    /// A field that content must set.
    template <class T>
    Fields& Required(std::string_view key, T& field) {
        if (source.value.At(key).IsNull()) source.value.At(key).Fail("must not be null");
        return (*this)(key, field);
    }

    /// Offers a member function to buttons and designer events.
    template <class Self, class Class, class Result>
    Fields& Operation(std::string_view name, Self* self, Result (Class::*method)()) {
        return Offer(name, self, [self, method](const FieldSource*) { return [self, method] { (self->*method)(); }; });
    }

    /// The same for a function of one argument, which content gives with the call.
    template <class Self, class Class, class Result, class Argument>
    Fields& Operation(std::string_view name, Self* self, Result (Class::*method)(Argument)) {
        return Offer(name, self, [self, method](const FieldSource* given) -> std::function<void()> {
            if (!given) return nullptr;
            std::remove_cvref_t<Argument> argument{};
            ReadField(*given, argument);
            return [self, method, argument] { (self->*method)(argument); };
        });
    }

    bool Has(std::string_view key) const { return source.value.Find(key) != nullptr; }
    /// Rejects the values that were read, naming the file.
    [[noreturn]] void Fail(std::string_view problem) const { source.value.Fail(problem); }
    /// Throws for the first key that no field took.
    void RejectUnknownKeys() const;

    /// Makes the call from its argument (null when content gave none); gives null when it needs one.
    using Binder = std::function<std::function<void()>(const FieldSource*)>;

private:
    const ContentValue* Take(std::string_view key);
    Fields& Offer(std::string_view name, const Trackable* owner, Binder binder);

    FieldSource source;
    std::vector<bool> taken;
};

void ReadField(const FieldSource& source, bool& field);
void ReadField(const FieldSource& source, int& field);
void ReadField(const FieldSource& source, float& field);
void ReadField(const FieldSource& source, double& field);
void ReadField(const FieldSource& source, std::string& field);
/// A list of numbers, or one number for all axes.
void ReadField(const FieldSource& source, Vec2& field);
void ReadField(const FieldSource& source, Vec3& field);
void ReadField(const FieldSource& source, Vec4& field);
/// "#rrggbb", "#rrggbbaa", or a name from the content file "palette".
void ReadField(const FieldSource& source, Color& field);
void ReadField(const FieldSource& source, LayerMask& field);
void ReadField(const FieldSource& source, Event<>& field);
void ReadField(const FieldSource& source, Ref<SceneObject>& field);
void ReadField(const FieldSource& source, Ref<Transform>& field);

namespace detail {
size_t ReadEnum(const ContentValue& value, std::span<const std::string_view> names);
}

template <class T>
requires std::is_enum_v<T>
void ReadField(const FieldSource& source, T& field) {
    field = static_cast<T>(detail::ReadEnum(source.value, enumNames<T>));
}

template <class T>
void ReadField(const FieldSource& source, Ref<T>& field) {
    field = nullptr;
    if (source.value.IsNull()) return;
    field = source.ResolveObject().template GetComponent<T>();
    if (!field) source.value.Fail("the object has no " + TypeName(typeid(T)));
}

template <class T>
void ReadField(const FieldSource& source, T*& field) {
    field = nullptr;
    if (source.value.IsNull()) return;
    if constexpr (std::is_base_of_v<Asset, T>) {
        if (source.value.IsObject()) {
            field = dynamic_cast<T*>(&Service<Content>().CreateAsset(source.value));
            if (!field) source.value.Fail("expected a " + TypeName(typeid(T)));
            return;
        }
    }
    const std::string& path = source.value.AsString();
    try {
        field = &Load<T>(path);
    } catch (const ContentError& error) {
        source.value.Fail(error.what());
    }
}

template <class T>
requires requires(T& field, Fields& fields) {
    field.Describe(fields);
}
void ReadField(const FieldSource& source, T& field) {
    Fields fields(source);
    field.Describe(fields);
    fields.RejectUnknownKeys();
}

template <class T>
void ReadField(const FieldSource& source, std::optional<T>& field) {
    field.reset();
    if (!source.value.IsNull()) ReadField(source, field.emplace());
}

template <class T>
void ReadField(const FieldSource& source, std::vector<T>& field) {
    const auto items = source.value.Items();
    field.clear();
    field.resize(items.size());  // up front: an Event<> in an item is bound by its address
    for (size_t i = 0; i < items.size(); ++i) ReadField(source.With(items[i]), field[i]);
}

template <class T, size_t count>
void ReadField(const FieldSource& source, std::array<T, count>& field) {
    const auto items = source.value.Items();
    if (items.size() != count) source.value.Fail("expected a list of " + std::to_string(count));
    for (size_t i = 0; i < count; ++i) ReadField(source.With(items[i]), field[i]);
}

/// An object whose keys are strings or the names of an enum.
template <class Key, class T, class Order>
void ReadField(const FieldSource& source, std::map<Key, T, Order>& field) {
    field.clear();
    for (const ContentValue& member : source.value.Members()) {
        std::optional<Key> key;
        if constexpr (std::is_enum_v<Key>) {
            key = EnumFromName<Key>(member.Key());
        } else {
            key = member.Key();
        }
        if (!key) member.Fail("unknown key");
        ReadField(source.With(member), field[*key]);
    }
}

}  // namespace ink
