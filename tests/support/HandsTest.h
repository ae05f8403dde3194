#pragma once

#include <string_view>
#include <vector>

#include "game/interaction/ActionData.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractionSystem.h"
#include "support/WorldTest.h"

namespace ink {

/// A world whose scene holds the player's hands: the eye, the aim and the interaction system of the tests' content
/// "test/hands", nested by the test's own scene or by one of the yards built on it.
class HandsTest : public WorldTest {
protected:
    /// Spawns the test's scene and takes hold of its hands.
    SceneObject& SpawnWithHands(std::string_view json) {
        SceneObject& root = Spawn(json);
        system = InteractionSystem::Instance;
        return root;
    }

    /// The kinds of the actions that the hands are offered on the target, in the order offered.
    std::vector<ActionType> ActionsOf(Interactable& target) {
        std::vector<ActionType> kinds;
        for (ActionData* action : target.GetAvailableActions(*system)) kinds.push_back(action->ActionType());
        return kinds;
    }

    Ref<InteractionSystem> system;
};

}  // namespace ink
