#pragma once

#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace ink {

/// One finger on the screen, or the mouse standing in for one, as it is in the present frame. Positions are pixels
/// from the bottom left of the screen.
struct PointerState {
    int id = 0;  // the mouse is 0; fingers count from 1
    Vec2 position{0};
    Vec2 pressPosition{0};
    bool down = false;
    /// It went down in this frame. A press and a release inside one frame set both.
    bool pressed = false;
    bool released = false;
};

/// The pointers of this frame, pressed or just released: `Service<Pointers>()`. The input system fills it at the start
/// of each frame; the interface and the game read it.
class Pointers {
public:
    std::span<const PointerState> All() const { return states; }
    /// Null when that pointer is neither down nor just released.
    const PointerState* Find(int id) const {
        for (const PointerState& state : states) {
            if (state.id == id) return &state;
        }
        return nullptr;
    }

    /// For the input system only.
    std::vector<PointerState>& Edit() { return states; }

private:
    std::vector<PointerState> states;
};

}  // namespace ink
