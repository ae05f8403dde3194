#pragma once

#include <string_view>
#include <vector>

namespace ink {

class Component;
class SceneObject;

/// A class of the game that a step names in content by its name, as `TypeName` does: the boxes, the furniture, the
/// goods, the till, the doors and the characters that a designer would point at. The table is fixed, so a name that
/// is not in it is a content error when the step is read.
struct ObjectClass {
    std::string_view name;
    bool (*isInstance)(const Component& component);
    /// The class is an Interactable, which the player can tap.
    bool interactable;

    /// Null for a name that the table does not hold.
    static const ObjectClass* Find(std::string_view name);
    /// Every name of the table, for messages.
    static std::vector<std::string_view> Names(bool interactableOnly);

    /// The components of this class on `root` and below it whose objects are active and which are enabled, depth
    /// first.
    std::vector<Component*> FindBelow(const SceneObject& root) const;
};

}  // namespace ink
