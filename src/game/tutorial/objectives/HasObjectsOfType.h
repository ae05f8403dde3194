#pragma once

#include <string>

#include "engine/tasks/Routine.h"
#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

/// A step that waits until something of one class is there below a parent, such as a box in the delivery zone. It
/// looks again every `timeoutCheck` seconds while it is current.
class HasObjectsOfType final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    void HandleDone() override;

    Ref<Transform> Parent;
    /// A class of the game's table (see ObjectClass).
    std::string TypeName = "Cardbox";
    float timeoutCheck = 0.3f;  // seconds of game time

private:
    Routine Poll();

    RoutineHandle polling;
};

}  // namespace ink
