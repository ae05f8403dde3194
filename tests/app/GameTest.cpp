/*
 * Boots Game with small scenes written to a temporary folder and checks how its worlds end: after
 * a failed boot, a restart and a quit. FocusRecorder notes focus changes in a static list, which
 * outlives the component and its world, so the fixture must clear it before each test.
 */
#include <gtest/gtest.h>

#include "app/Game.h"
#include "engine/content/ContentValue.h"
#include "engine/content/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"
#include "engine/storage/Files.h"
#include "support/WorldTest.h"

namespace ink {

/// Notes every change of focus that reaches the scene.
class FocusRecorder final : public Component {
public:
    static inline std::vector<bool> seen;

private:
    void OnFocusChanged(bool focused) override { seen.push_back(focused); }
};

INK_REGISTER(FocusRecorder);

namespace {

class GameTest : public testing::Test {
protected:
    GameTest() {
        content.Write("scene/recorded.json", R"({ "name": "Scene", "components": { "FocusRecorder": {} } })");
        content.Write("scene/broken.json", R"({ "name": "Scene", "components": { "NoSuchThing": {} } })");
        FocusRecorder::seen.clear();
    }

    GameSetup SetupFor(std::string scene) const {
        GameSetup setup;
        setup.world.contentDirs = {content.Path(), SharedDataDir() / "content"};
        setup.world.dataDir = data.Path();
        setup.scene = std::move(scene);
        return setup;
    }

    TempDir content;
    TempDir data;
};

TEST_F(GameTest, BrokenContentNamesTheFileAndLeavesNoWorld) {
    try {
        Game game{SetupFor("scene/broken")};
        // Reached only if the constructor did not throw.
        ADD_FAILURE() << "the broken scene booted";
    } catch (const ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("scene/broken"), std::string::npos) << message;
        EXPECT_NE(message.find("NoSuchThing"), std::string::npos) << message;
    }
    EXPECT_FALSE(World::Exists());
}

TEST_F(GameTest, RestartAndQuitLoseTheFocusBeforeTheWorldGoes) {
    Game game{SetupFor("scene/recorded")};
    EXPECT_TRUE(game.Step());
    EXPECT_TRUE(game.Step());
    // Shows that the frame count had moved on, so that the 0 after the restart means a fresh
    // world.
    EXPECT_EQ(Time::Frame(), 2);
    game.Restart();
    // Exactly one entry: the old scene heard of the loss, and neither boot added a change of its
    // own.
    EXPECT_EQ(FocusRecorder::seen, std::vector<bool>{false});
    EXPECT_EQ(Time::Frame(), 0) << "a restart boots a new world";
    EXPECT_TRUE(game.Step());

    game.RequestQuit();
    EXPECT_FALSE(game.Step());
    EXPECT_EQ(FocusRecorder::seen, (std::vector<bool>{false, false}));
    // After a quit the world still stands, so its focus can be asked directly.
    EXPECT_FALSE(game.GetWorld().IsFocused());
}

}  // namespace
}  // namespace ink
