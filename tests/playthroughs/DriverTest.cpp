/*
 * Plays short scripts against small scenes and checks that the playtest driver steers the game
 * through its input, runs the right number of frames and names the failing line. A test boots a
 * scene, runs script text through the fixture's helper, and then compares the failure message,
 * which is empty on success, or looks at the world. Two components serve as instruments: one moves
 * the camera by key and stick, the other records the pointer. Their records are static and survive
 * a reboot, so the fixture clears them before each test.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/image/Image.h"
#include "engine/input/Input.h"
#include "engine/input/Pointers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"
#include "engine/storage/Files.h"
#include "playtest/Driver.h"
#include "support/WorldTest.h"

namespace ink::playtest {

/// Walks forward while "w" is held and turns with the gamepad's left stick, as the player will: enough for the
/// driver to steer.
class StickSteered final : public Component {
public:
    void Describe(Fields& fields) override { fields("speed", speed)("turnSpeed", turnSpeed); }

    void Update() override {
        Input& input = Service<Input>();
        const Vec2 stick = input.ReadControl("<Gamepad>/leftStick");
        yaw += stick.x * turnSpeed * Time::Delta();
        // Stopping at 80 degrees keeps the view from pointing straight up or down, where the level
        // direction used for walking below would have no length to normalise.
        pitch = std::clamp(pitch - stick.y * turnSpeed * Time::Delta(), -80.0f, 80.0f);
        transform().SetEulerAngles({pitch, yaw, 0});
        if (input.IsKeyHeld("w")) {
            // The height is dropped and the rest normalised, so looking up or down neither lifts
            // the walker nor slows it.
            const Vec3 forward = Normalized(Vec3{transform().Forward().x, 0, transform().Forward().z});
            transform().SetPosition(transform().Position() + forward * speed * Time::Delta());
        }
        track.push_back(transform().Position());
    }

    /// The focus changes it saw, and where it was in each frame.
    static inline std::vector<bool> focusChanges;
    static inline std::vector<Vec3> track;

private:
    void OnFocusChanged(bool focused) override { focusChanges.push_back(focused); }

    float speed = 2;        // metres a second
    float turnSpeed = 120;  // degrees a second at full stick
    float yaw = 0;
    float pitch = 0;
};

INK_REGISTER(StickSteered);

/// Keeps where the mouse is held in each frame.
class PointerTrail final : public Component {
public:
    void Describe(Fields&) override {}

    void Update() override {
        const PointerState* mouse = Service<Pointers>().Find(0);
        // Frames in which the mouse is absent or not held add nothing, so an index into the trail
        // counts held frames, not frames since the boot.
        if (mouse && mouse->down) trail.push_back(mouse->position);
    }

    static inline std::vector<Vec2> trail;
};

INK_REGISTER(PointerTrail);

namespace {

// Scripts find these objects by name. Sleeper can be found although it is inactive, and the space
// in Lamp Post makes a script quote it.
constexpr std::string_view scene = R"({
    "name": "Scene",
    "children": [
        { "name": "Eye", "position": [0, 1.6, -1.5],
          "components": { "Camera": { "main": true }, "StickSteered": {} } },
        { "name": "Target", "position": [3, 0, 6] },
        { "name": "Lamp Post", "position": [-2, 3, 2] },
        { "name": "Sleeper", "active": false },
        { "name": "Trail", "components": { "PointerTrail": {} } }
    ]
})";

class DriverTest : public testing::Test {
protected:
    DriverTest() {
        content.Write("scene/driver.json", scene);
        content.Write("scene/still.json", R"({ "name": "Scene", "children": [
            { "name": "Eye", "components": { "Camera": { "main": true } } }, { "name": "Target", "position": [0, 0, 5] }
        ]})");
        // A wall across the straight way from the eye to the target, on a floor that leads round it.
        content.Write("scene/wall.json", R"({ "name": "Scene", "children": [
            { "name": "Eye", "position": [0, 1.6, -1.5],
              "components": { "Camera": { "main": true }, "StickSteered": {} } },
            { "name": "Target", "position": [0, 0, 5] },
            { "name": "Ground", "layer": 11, "position": [0, -0.1, 2],
              "components": { "BoxCollider": { "size": [12, 0.2, 14] } } },
            { "name": "Wall", "layer": 12, "position": [0, 1.5, 2],
              "components": { "BoxCollider": { "size": [4, 3, 0.4] } } },
            { "name": "Surface", "position": [0, 0, 2], "components": { "NavSurface": {
                "layers": [11, 12], "walkable": [11], "size": [14, 4, 16], "buildOnStart": true } } }
        ]})");
        StickSteered::focusChanges.clear();
        StickSteered::track.clear();
        PointerTrail::trail.clear();
    }

    Driver& Boot(std::string sceneName = "scene/driver") {
        GameSetup setup = Driver::Headless({160, 90}, {content.Path()}, data.Path(), 1);
        setup.scene = std::move(sceneName);
        // The old driver goes before the new one is built; assigning directly would have both
        // alive at once.
        driver.reset();
        driver = std::make_unique<Driver>(std::move(setup), out, pictures.Path());
        return *driver;
    }

    /// Runs a script and gives the message of its failure, or "" when it played through.
    std::string Play(std::string_view script) {
        // Parsing stands inside the try as well, so a ScriptError from reading the text comes back
        // as a message just like one from a failed step.
        try {
            driver->Run(ParseScript(script, "t.play"), "t.play");
            return "";
        } catch (const ScriptError& failure) {
            return failure.what();
        }
    }

    // Declared before the driver, which is built with these paths and the stream: members are
    // destroyed in reverse order, so the driver goes first. The data directory stays the same over
    // several boots in one test.
    TempDir content;
    TempDir data;
    TempDir pictures;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;
};

TEST_F(DriverTest, ConditionsHoldOrNameTheLineThatFailed) {
    Boot();
    struct Case {
        const char* condition;
        bool holds;
    };
    const Case cases[] = {
        {"object Target exists", true},
        {"object Nobody exists", false},
        {"not object Nobody exists", true},
        {"object Sleeper exists", true},
        {"object Sleeper active", false},
        {"object Target active", true},
        {"object Target near 3 0 6.4 within 0.5", true},
        {"object Target near 3 0 7 within 0.5", false},
        {"camera near 0 1.6 -1.5", true},
        {"not camera near 0 1.6 -1.5", false},
    };
    for (const Case& c : cases) {
        const std::string failure = Play(std::string{"wait 0\nexpect "} + c.condition);
        if (c.holds) {
            EXPECT_EQ(failure, "") << c.condition;
        } else {
            EXPECT_TRUE(failure.starts_with("t.play:2: expected ")) << c.condition << ": " << failure;
        }
    }
    EXPECT_NE(Play("expect object Target near 0 0 0").find("it is at 3.00 0.00 6.00"), std::string::npos);
}

TEST_F(DriverTest, WaitsRunFramesAndGiveUpAtTheDeadline) {
    Boot();
    const int64_t before = Time::Frame();
    EXPECT_EQ(Play("wait 0.5"), "");
    EXPECT_EQ(Time::Frame() - before, 30);
    // The script gives no distance, and the message shows the default of 0.5 m. The condition is
    // tried until 0.25 s are over, which is 15 frames at 60 a second.
    EXPECT_EQ(Play("wait until object Target near 0 0 0 for 0.25"),
              "t.play:1: object \"Target\" within 0.5 m of 0 0 0, and it is at 3.00 0.00 6.00 did not come within "
              "0.25 s");
    EXPECT_EQ(Time::Frame() - before, 30 + 15);
    EXPECT_EQ(Play("wait until object Target exists"), "");
}

TEST_F(DriverTest, KeysAndPointersGoThroughThePlatform) {
    Boot();
    Input& input = Service<Input>();
    ASSERT_EQ(Play("key down w"), "");
    EXPECT_TRUE(input.IsKeyHeld("w"));
    ASSERT_EQ(Play("key up w\npress 40 30"), "");
    EXPECT_FALSE(input.IsKeyHeld("w"));
    const PointerState* mouse = Service<Pointers>().Find(0);
    ASSERT_TRUE(mouse);
    EXPECT_TRUE(mouse->down);
    EXPECT_EQ(mouse->position, Vec2(40, 30));
    ASSERT_EQ(Play("move 60 35\npress 10 10 finger 2"), "");
    EXPECT_EQ(Service<Pointers>().Find(0)->position, Vec2(60, 35));
    EXPECT_EQ(Service<Pointers>().All().size(), 2u);
    ASSERT_EQ(Play("release\nrelease finger 2"), "");
    // The finger let go in the last frame still shows, as released.
    ASSERT_EQ(Service<Pointers>().All().size(), 1u);
    EXPECT_TRUE(Service<Pointers>().All()[0].released);
    // A wait of 0 still runs a frame, and that clears the released finger.
    ASSERT_EQ(Play("wait 0"), "");
    EXPECT_EQ(Service<Pointers>().All().size(), 0u);
    EXPECT_EQ(Play("release finger 3"), "t.play:1: finger 3 is not down");
    EXPECT_NE(Play("key nosuchkey").find("t.play:1: "), std::string::npos);
}

TEST_F(DriverTest, ADragHoldsStillThenPassesItsPointsLegByLeg) {
    Boot();
    // Half a second still, then two legs of half a second each: 30 frames apiece.
    ASSERT_EQ(Play("drag 10 10 70 10 70 40 hold 0.5 for 1"), "");
    const std::vector<Vec2>& trail = PointerTrail::trail;
    ASSERT_GE(trail.size(), 90u);
    // Index 0 is the press, 1 to 30 the hold, 60 the middle point and 90 the end, so 31 entries
    // lie on the start and 31 run from the middle to the end.
    const auto at = std::find(trail.begin(), trail.end(), Vec2(70, 10));
    ASSERT_NE(at, trail.end()) << "the middle point is passed";
    // The hold and the first leg take as long as the second leg and the hold again.
    EXPECT_EQ(std::count(trail.begin(), trail.end(), Vec2(10, 10)), 31);
    EXPECT_EQ(trail.end() - at, 31);
    EXPECT_EQ(trail.back(), Vec2(70, 40));
    // The first leg covers 60 pixels in 30 frames, 2 a frame. Ten frames after the hold ends at
    // index 30, x is 10 + 10 * 2 = 30. The second leg is half as long but takes the same time.
    EXPECT_EQ(trail[40], Vec2(30, 10));
}

TEST_F(DriverTest, WalksAndAimsBySteeringTheInput) {
    Boot();
    EXPECT_EQ(Play("walk to Target within 0.5"), "");
    const Vec3 eye = FindObject("Eye")->transform().Position();
    // Measured on the ground only, since the eye keeps its height of 1.6 while the target lies at
    // 0.
    EXPECT_LE(glm::length(Vec2(eye.x - 3, eye.z - 6)), 0.5f);
    EXPECT_FALSE(Service<Input>().IsKeyHeld("w")) << "the driver lets go when it arrives";

    // A place rather than an object: back towards the start.
    EXPECT_EQ(Play("walk to 1 0 2 within 0.5"), "");
    const Vec3 there = FindObject("Eye")->transform().Position();
    EXPECT_LE(glm::length(Vec2(there.x - 1, there.z - 2)), 0.5f);

    EXPECT_EQ(Play("aim at \"Lamp Post\""), "");
    const Transform& view = FindObject("Eye")->transform();
    EXPECT_LE(AngleBetween(view.Forward(), FindObject("Lamp Post")->transform().Position() - view.Position()), 3.0f);

    // No component in this scene answers the key or the stick, so the view stays at the origin, 5
    // m from the target, and the message adds that reason.
    Boot("scene/still");
    EXPECT_EQ(Play("walk to Target for 0.5"),
              "t.play:1: walking to \"Target\" did not succeed within 0.5 s: 5.00 m away (the view never moved: "
              "nothing in the scene answers the input)");
    EXPECT_EQ(Play("walk to Nobody"), "t.play:1: there is no object \"Nobody\"");
}

TEST_F(DriverTest, AWalkByPathGoesRoundWhatTheStraightWalkGoesThrough) {
    // The wall is 4 wide and 0.4 thick around x 0 and z 2, which gives these bounds. At 2 m a
    // second and 60 frames a second a step is about 0.03 m, so a straight crossing cannot fall
    // between two recorded places.
    const auto throughTheWall = [] {
        return std::ranges::any_of(StickSteered::track,
                                   [](Vec3 at) { return std::abs(at.x) < 2 && std::abs(at.z - 2) < 0.2f; });
    };
    Boot("scene/wall");
    // The way is 6.5 m, a little over 3 s at 2 m a second. The component sets its position
    // directly, so the collider does not hold it back.
    EXPECT_EQ(Play("walk to Target within 0.5 for 8"), "");
    EXPECT_TRUE(throughTheWall()) << "the straight walk, which nothing stops here";

    Boot("scene/wall");
    // The earlier walk went through the wall, and its places are still in the static list.
    StickSteered::track.clear();
    EXPECT_EQ(Play("walk to Target by path within 0.5 for 15"), "");
    EXPECT_FALSE(throughTheWall());
    const Vec3 eye = FindObject("Eye")->transform().Position();
    EXPECT_LE(glm::length(Vec2(eye.x, eye.z - 5)), 0.5f);

    // To a place, the same way.
    Boot("scene/wall");
    StickSteered::track.clear();
    EXPECT_EQ(Play("walk to 0 0 5 by path within 0.5 for 15"), "");
    EXPECT_FALSE(throughTheWall());
}

TEST_F(DriverTest, FocusRestartAndCloseAreThePlayers) {
    Boot();
    EXPECT_EQ(Play("focus lost"), "");
    EXPECT_FALSE(World::Current().IsFocused());
    // The component sets the position only while w is held, so the camera stays where the script
    // puts it until the restart.
    EXPECT_EQ(Play("focus gained\ncamera at 4 1 4 looking at Target"), "");
    EXPECT_EQ(StickSteered::focusChanges, (std::vector<bool>{false, true}));
    // A restart boots the scene anew: the camera is back where the scene puts it.
    EXPECT_EQ(Play("expect camera near 4 1 4\nrestart\nexpect camera near 0 1.6 -1.5"), "");
    // A restart ends the old run with a loss of focus, and so does the close below; the list
    // outlives the scene and shows both.
    EXPECT_EQ(StickSteered::focusChanges, (std::vector<bool>{false, true, false}));

    EXPECT_EQ(Play("close"), "");
    EXPECT_TRUE(driver->Ended());
    EXPECT_EQ(StickSteered::focusChanges, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Play("wait 1"), "t.play:1: the game has ended already");
}

TEST_F(DriverTest, TheWallClockMovesOnlyWithTheFramesRunAlsoWhileAway) {
    Boot();
    const auto before = Time::WallClock();
    // However long the machine takes over it, a script's minute away is a minute on the game's wall clock.
    EXPECT_EQ(Play("wait 2\nfocus lost\nwait 61\nfocus gained"), "");
    const double passed = std::chrono::duration<double>(Time::WallClock() - before).count();
    // The waits of 2 s and 61 s make 63; the focus steps may add a few frames, hence the margin of
    // three.
    EXPECT_NEAR(passed, 63, 3 * Time::realDelta);
    EXPECT_EQ(Play("restart"), "");
    EXPECT_NEAR(std::chrono::duration<double>(Time::WallClock() - before).count(), passed, 3 * Time::realDelta);
}

TEST_F(DriverTest, ScreenshotsArePicturesOfTheScreen) {
    Boot();
    EXPECT_EQ(Play("screenshot shot.png"), "");
    const auto bytes = ReadWholeFile(pictures.Path() / "shot.png");
    ASSERT_TRUE(bytes);
    const auto picture = Image::Decode(*bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size(), IVec2(160, 90));
}

}  // namespace
}  // namespace ink::playtest
