/*
 * Boots the game with its settings screen, changes settings by taps and the slider, and reads the
 * effect back from the sound engine, the player input, the render scene and the save. Each test
 * calls Boot first, because it finds the screen that the rest works on. Reboot followed by a
 * second Boot plays the next start on the same save, which tells what was written from what was
 * merely in force.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderScene.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/SoundEngine.h"
#include "game/player/PlayerInputSystem.h"
#include "game/save/DataSaver.h"
#include "game/ui/LanguageSelect.h"
#include "game/ui/SettingsScreen.h"
#include "support/GameBootTest.h"

namespace ink {
namespace {

/// The settings screen with the systems that its switches reach, on a save in the test's folder.
class SettingsScreenTest : public GameBootTest {
protected:
    // Must run again after each Reboot: it builds the scene anew and points `settings` at the new
    // screen.
    void Boot() {
        BootGame(R"({ "template": "test/game-boot",
                      "children": [ { "name": "Settings", "template": "screens/settings" } ] })");
        settings = FindObject("Settings")->GetComponent<SettingsScreen>();
        RunFrames(5);
    }

    static Toggle& Switch(const std::string& row) { return *FindObject(row + "/Switch")->GetComponent<Toggle>(); }
    static Slider& Sensitivity() { return *FindObject("Sensitivity/Slider")->GetComponent<Slider>(); }
    DataSaver& Save() { return *DataSaver::Instance; }
    PlayerInputSystem& Look() { return *PlayerInputSystem::Instance; }

    SettingsScreen* settings = nullptr;
};

TEST_F(SettingsScreenTest, ChangesReachTheirSystemsAndConfirmingKeepsThemForTheNextStart) {
    Boot();
    EXPECT_TRUE(Switch("Music").IsOn());
    EXPECT_TRUE(Switch("Sound").IsOn());
    EXPECT_TRUE(Switch("DualJoystick").IsOn()) << "a new game looks with the second stick";
    EXPECT_FALSE(Look().IsAlternativeRotationControllerEnabled());

    settings->Show();
    RunSeconds(0.5f);
    Tap(CenterOf("Music/Switch"));
    Tap(CenterOf("Sound/Switch"));
    // The switch and the alternative controller are opposites: the switch starts on with the
    // controller off, and this tap turns the one off and the other on.
    Tap(CenterOf("DualJoystick/Switch"));
    Tap(CenterOf("LowerResolution/Switch"));
    Sensitivity().SetValue(2.5f);
    EXPECT_FALSE(SoundEngine::Instance->GetMusic());
    EXPECT_FALSE(SoundEngine::Instance->GetSound());
    EXPECT_TRUE(Look().IsAlternativeRotationControllerEnabled()) << "without a second stick, drags look around";
    EXPECT_EQ(Service<RenderScene>().qualityLevel, 0);
    EXPECT_FLOAT_EQ(Look().InnerRotationFactor(), 2.5f);
    // The save keeps the opposite of the switch, so music turned off reads as true. It holds the
    // change before Confirm is tapped, yet a reboot without that tap drops it, as the next test
    // shows.
    EXPECT_TRUE(Save().HasMusicOff());
    EXPECT_FLOAT_EQ(Save().GetRotationSensitivity(), 2.5f);

    Tap(CenterOf("Confirm"));
    RunSeconds(0.5f);
    EXPECT_FALSE(settings->IsVisible());

    Reboot();
    Boot();
    EXPECT_FALSE(Switch("Music").IsOn());
    EXPECT_FALSE(Switch("Sound").IsOn());
    EXPECT_FALSE(Switch("DualJoystick").IsOn());
    EXPECT_TRUE(Switch("LowerResolution").IsOn());
    EXPECT_FALSE(SoundEngine::Instance->GetMusic()) << "the saved settings are applied at start";
    EXPECT_TRUE(Look().IsAlternativeRotationControllerEnabled());
    EXPECT_EQ(Service<RenderScene>().qualityLevel, 0);
    EXPECT_FLOAT_EQ(Look().InnerRotationFactor(), 2.5f);
}

TEST_F(SettingsScreenTest, UnconfirmedChangesAndAnUnsetSensitivityAreNotKept) {
    Boot();
    // Sets the value past the slider, and SaveData is needed for it to outlive the reboot. The 0.1
    // then comes back as 1, both in the slider and in the rotation factor.
    Save().SetRotationSensitivity(0.1f);
    Save().SaveData();
    Reboot();
    Boot();
    EXPECT_FLOAT_EQ(Sensitivity().Value(), 1);
    EXPECT_FLOAT_EQ(Look().InnerRotationFactor(), 1);

    settings->Show();
    RunSeconds(0.5f);
    Tap(CenterOf("Music/Switch"));
    Reboot();
    Boot();
    EXPECT_TRUE(Switch("Music").IsOn()) << "only confirming writes the settings";
}

TEST_F(SettingsScreenTest, EveryFifthTapOnTheHiddenAreaRaisesTheStoreLevel) {
    Boot();
    const int start = Save().GetStoreLevel();
    settings->Show();
    RunSeconds(0.5f);
    std::vector<int> levels;
    // Fifteen taps hold three full rounds of five: the gain is 1 from tap 5, 2 from tap 10 and 3
    // at tap 15. Levels are noted after each tap, so an early or late raise would show.
    for (int tap = 1; tap <= 15; ++tap) {
        Tap(CenterOf("Gear"));
        levels.push_back(Save().GetStoreLevel() - start);
    }
    EXPECT_EQ(levels, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}));
}

TEST_F(SettingsScreenTest, TheLanguageRowStepsThroughTheLanguagesAndWrapsAround) {
    Boot();
    const auto& locales = Service<Localization>().Locales();
    ASSERT_GE(locales.size(), 2u);
    const Label& name = *FindObject("Choice/Name")->GetComponent<Label>();
    EXPECT_EQ(name.Text(), "English");
    settings->Show();
    RunSeconds(0.5f);
    std::vector<std::string> seen;
    // As many taps as there are languages make one full circle from English: with three, the taps
    // reach index 1, 2 and then 0 again.
    for (size_t i = 0; i < locales.size(); ++i) {
        Tap(CenterOf("Choice/Next"));
        RunSeconds(0.2f);
        seen.push_back(Service<Localization>().Locale());
    }
    EXPECT_EQ(seen.back(), "en") << "from the last language, next wraps to the first";
    EXPECT_EQ(seen.front(), locales[1]);
    Tap(CenterOf("Choice/Previous"));
    RunSeconds(0.2f);
    EXPECT_EQ(Service<Localization>().Locale(), locales.back()) << "from the first, previous wraps to the last";
    // Read from the text table rather than written out, as the last language depends on the list.
    EXPECT_EQ(name.Text(), Service<Localization>().Get("SETTINGS_LANGUAGE"));
    EXPECT_EQ(FindObject("Settings/Window/Header/Title")->GetComponent<Label>()->Text(),
              Service<Localization>().Get("UI_SETTINGS"));
}

}  // namespace
}  // namespace ink
