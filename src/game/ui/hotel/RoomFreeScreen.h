#pragma once

#include "engine/tasks/Routine.h"
#include "game/ui/BaseUIScreen.h"

namespace ink {

class Label;

/// The short notice that a hotel room has become free. It hides itself after a few seconds; a room that becomes free
/// while the notice shows does not change its text.
class RoomFreeScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    /// Shows the notice for this room unless one is showing already.
    void TryShow(int roomId);
    void Show() override;

    int RoomId() const { return roomId; }

    /// How long the notice stands.
    static constexpr float showSeconds = 3;

private:
    Ref<Label> text;
    int roomId = 0;
    RoutineHandle hiding;
};

}  // namespace ink
