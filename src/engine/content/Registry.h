#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/base/Ref.h"

namespace ink {

/// The closed table of classes that content may name.
namespace Registry {

using Factory = std::unique_ptr<Trackable> (*)();

bool Add(std::string_view name, Factory factory);
/// Null for an unknown name.
std::unique_ptr<Trackable> Create(std::string_view name);

}  // namespace Registry

/// A class's name without its namespace, for messages.
std::string TypeName(const std::type_info& type);

}  // namespace ink

/// Lets content name a Component or Asset class. It stands in the class's source file, inside the namespace.
#define INK_REGISTER(Class)                                \
    [[maybe_unused]] static const bool registered##Class = \
        ::ink::Registry::Add(#Class, []() -> std::unique_ptr<::ink::Trackable> { return std::make_unique<Class>(); })
