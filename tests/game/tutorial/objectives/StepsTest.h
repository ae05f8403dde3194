#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Widget.h"
#include "game/core/SceneUtilities.h"
#include "game/save/DataSaver.h"
#include "game/tutorial/PlayerObjective.h"
#include "game/tutorial/TutorialManager.h"
#include "support/GameBootTest.h"
#include "support/TutorialSave.h"

namespace ink {

/// One step of a test's tutorial: its object's name, its kind and the fields of the kind beyond its text.
struct StepEntry {
    std::string name;
    std::string kind;
    std::string fields;
};

/// The game's own scene on a fresh save of the stocked shop (two shelves and a fridge) with the tutorial still to do,
/// and beside it a tutorial of the test's steps with the game's arrow and a hand. The test's manager is made first,
/// so that a manager of the scene's own gives way to it.
class StepsTest : public GameBootTest {
protected:
    /// Boots with the steps, in the manager's order, below the object "Tutorial", next to `props` (more children of
    /// it, for the steps to point at).
    void Boot(const std::vector<StepEntry>& steps, std::string_view props = "") {
        std::vector<std::string> children{
            R"({ "name": "Hand", "active": false,
                 "components": { "Widget": { "size": [64, 64], "floating": true }, "Canvas": {} } })"};
        std::vector<std::string> names;
        for (const StepEntry& step : steps) {
            children.push_back(fmt::format(R"({{ "name": "{}", "components": {{ "{}": {{
                "description": "TUTORIAL_TITLE"{}{} }} }} }})",
                                           step.name, step.kind, step.fields.empty() ? "" : ", ", step.fields));
            names.push_back(fmt::format("\"{}\"", step.name));
        }
        if (!props.empty()) children.emplace_back(props);
        WriteNewGameSave(content, TestsDir() / "playthroughs/saves/stocked", 0);
        BootGame(fmt::format(R"({{ "name": "Root", "children": [
            {{ "name": "Tutorial",
               "components": {{ "TutorialManager": {{ "TutorialArrowPrefab": "templates/tutorial/arrow",
                                                    "GuiHand": "Hand", "PlayerObjectives": [{}] }} }},
               "children": [{}] }},
            {{ "template": "scene/main" }} ] }})",
                             fmt::join(names, ", "), fmt::join(children, ",\n")));
        RunFrames(2);
    }

    TutorialManager& Manager() { return *TutorialManager::Instance; }
    template <class Kind = PlayerObjective>
    Kind& Step(std::string_view name) {
        return *FindObject(fmt::format("Root/Tutorial/{}", name))->GetComponent<Kind>();
    }
    /// The saved step: the steps done so far.
    static int SavedStep() { return DataSaver::Instance->GetTutorialStep(); }

    /// The arrows shown now, to be checked for gone later.
    std::vector<Ref<FollowingObject>> Arrows() { return Manager().tutorialArrows; }
    bool HandShown() { return Manager().GuiHand->object().IsActiveSelf(); }
    /// Every pointer is gone once the frame has ended: the arrows in `shown` and the hand.
    void ExpectPointersGone(const std::vector<Ref<FollowingObject>>& shown) {
        RunFrames(1);
        EXPECT_TRUE(Manager().tutorialArrows.empty());
        for (const Ref<FollowingObject>& arrow : shown) EXPECT_FALSE(arrow) << "an arrow is left";
        EXPECT_FALSE(HandShown());
    }
};

}  // namespace ink
