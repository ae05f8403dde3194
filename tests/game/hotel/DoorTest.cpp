/*
 * Tests a plain hotel door first, then the entrance, toilet door, plates and price sign of a whole
 * room template. Taps follow the path of the interaction system: CanBeInteracted is asked first,
 * and OnInteraction follows if it agrees. Some tests skip that question on purpose, to show that
 * the target also refuses by itself. Swings and countdowns run on game time, so the waits are
 * chosen to fall clearly before or after a 0.3 s swing or a one-second tick.
 */
#include <fmt/format.h>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/WorldLabel.h"
#include "game/hotel/Door.h"
#include "game/hotel/HotelRoomDoor.h"
#include "game/hotel/RoomPriceLabel.h"
#include "game/player/InteractableListener.h"
#include "support/HandsTest.h"

namespace ink {
namespace {

/// The wing's door template 1.5 m ahead of the hands' eye, shut, its leaf across the aim.
class DoorTest : public HandsTest {
protected:
    DoorTest() {
        SpawnWithHands(R"({ "name": "Scene", "children": [
            { "template": "test/hands" },
            { "name": "Door", "template": "templates/hotel/door", "position": [0, 0, 1.5] } ] })");
        door = FindObject("Scene/Door")->GetComponent<Door>();
        pivot = &FindObject("Scene/Door/Pivot")->transform();
        RunFrames(2);
    }

    // Angles above 180 are folded to negative ones, so an open door stored as 265 degrees reads as
    // -95 and can be compared directly.
    float Yaw() const {
        const float yaw = pivot->LocalEulerAngles().y;
        return yaw > 180 ? yaw - 360 : yaw;
    }
    /// What the interaction system does with a tap on the focused object, for a door that may have no focus.
    bool Tap() {
        if (!door->CanBeInteracted(*system)) return false;
        door->OnInteraction(*system);
        return true;
    }

    Door* door = nullptr;
    Transform* pivot = nullptr;
};

TEST_F(DoorTest, AimedAtItIsFocusedAndATapSwingsItOpenInAThirdOfASecond) {
    EXPECT_TRUE(door->ReadyForInteraction) << "the leaf is what the aim finds";
    system->TryPerformInteractWithCurrentFocused();
    // IsOpen tells where the door is heading, so it is already true while the leaf has yet to
    // turn.
    EXPECT_TRUE(door->IsOpen());
    EXPECT_TRUE(door->IsSwinging());
    RunSeconds(0.15f);
    // The wide bounds ask just for a leaf somewhere between shut and open, without fixing the
    // easing of the swing.
    EXPECT_LT(Yaw(), -20.0f);
    EXPECT_GT(Yaw(), -94.0f);
    RunSeconds(0.2f);
    EXPECT_FALSE(door->IsSwinging());
    EXPECT_NEAR(Yaw(), -95.0f, 0.01f);
}

TEST_F(DoorTest, TapsDuringASwingAreRefusedAndTheNextAfterItTurnsTheDoorBack) {
    struct Step {
        float wait;  // seconds after the previous step
        bool accepted;
        bool openAfter;
    };
    // Waits add up, so the taps come at 0, 0.1, 0.25, 0.35, 0.4 and 0.75 s. The fourth is accepted
    // 0.1 s after a refused one, which shows that refused taps do not prolong the swing.
    const Step steps[] = {
        {0, true, true},        // opens
        {0.1f, false, true},    // mid-swing: refused, still opening
        {0.15f, false, true},   // still within the 0.3 s
        {0.1f, true, false},    // the swing is over: shuts
        {0.05f, false, false},  // refused while shutting
        {0.35f, true, true},    // and open again
    };
    int index = 0;
    for (const Step& step : steps) {
        RunSeconds(step.wait);
        EXPECT_EQ(Tap(), step.accepted) << "step " << index;
        EXPECT_EQ(door->IsOpen(), step.openAfter) << "step " << index;
        ++index;
    }
}

TEST_F(DoorTest, SetStateInstantStandsAtTheAnglesAtOnceAndEndsASwing) {
    Tap();
    RunSeconds(0.1f);
    door->SetStateInstant(false);
    EXPECT_FALSE(door->IsSwinging());
    EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
    // Longer than the 0.2 s the swing had left, so a swing still running would have moved the leaf
    // by now.
    RunSeconds(0.4f);
    EXPECT_NEAR(Yaw(), 0.0f, 0.01f) << "the killed swing does not go on";
    EXPECT_TRUE(Tap()) << "nor does it keep blocking taps";

    door->SetStateInstant(true);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_NEAR(Yaw(), -95.0f, 0.01f);
    door->SetCanInteract(false);
    EXPECT_FALSE(Tap()) << "the master switch still rules";
}

/// A guest room of the wing as its template stands, seen from the corridor, with nothing of the hotel started.
class RoomDoorTest : public HandsTest {
protected:
    RoomDoorTest() {
        SpawnWithHands(R"({ "name": "Scene", "children": [
            { "template": "test/hands" },
            { "name": "Room", "template": "templates/hotel/room", "position": [-1, 0, 1.5] } ] })");
        entrance = Part("Entrance Door").GetComponent<HotelRoomDoor>();
        toilet = Part("Toilet Door").GetComponent<Door>();
        RunFrames(2);
    }

    // Paths are relative to the room and may go deeper with slashes, as in
    // "occupiedPlate/occupiedPlateText".
    SceneObject& Part(std::string_view path) { return *FindObject(fmt::format("Scene/Room/{}", path)); }
    bool Shown(std::string_view path) { return Part(path).IsActive(); }
    std::string TextOf(std::string_view path) { return Part(path).GetComponent<WorldLabel>()->Text(); }
    // Takes the base type so that the doors and the price sign can share it.
    bool Tap(Interactable& target) {
        if (!target.CanBeInteracted(*system)) return false;
        target.OnInteraction(*system);
        return true;
    }

    HotelRoomDoor* entrance = nullptr;
    Door* toilet = nullptr;
};

TEST_F(RoomDoorTest, AnEntranceThatKeepsThePlayerOutIgnoresTapsWhileTheToiletDoorStillSwings) {
    entrance->canPlayerInteract = false;
    EXPECT_FALSE(Tap(*entrance));
    entrance->OnInteraction(*system);  // a tap that reaches it all the same
    // A swing begun by that tap would be over after 0.4 s, so IsOpen is the check that would give
    // it away.
    RunSeconds(0.4f);
    EXPECT_FALSE(entrance->IsOpen());
    EXPECT_FALSE(entrance->IsSwinging());
    EXPECT_TRUE(Tap(*toilet));
    EXPECT_TRUE(toilet->IsOpen());

    entrance->canPlayerInteract = true;
    EXPECT_TRUE(Tap(*entrance));
    EXPECT_TRUE(entrance->IsOpen());
    EXPECT_FALSE(Tap(*entrance)) << "and it swings as any door, refusing taps meanwhile";
}

TEST_F(RoomDoorTest, ThePlatesBesideTheDoorShowWhatTheRoomTellsThem) {
    for (const char* plate : {"occupiedPlate", "dirtyPlate", "whileCleaningPlate"}) EXPECT_FALSE(Shown(plate)) << plate;
    entrance->ShowOccupiedPlate("Until Friday 10:00");
    EXPECT_TRUE(Shown("occupiedPlate"));
    EXPECT_EQ(TextOf("occupiedPlate/occupiedPlateText"), "Until Friday 10:00");
    entrance->HideOccupiedPlate();
    EXPECT_FALSE(Shown("occupiedPlate"));
    // Hiding the plate clears its text too, so an old date cannot reappear with it.
    EXPECT_EQ(TextOf("occupiedPlate/occupiedPlateText"), "");

    entrance->SetDirtyPlaceActive(true);
    EXPECT_TRUE(Shown("dirtyPlate"));
    entrance->SetDirtyPlaceActive(false);
    EXPECT_FALSE(Shown("dirtyPlate"));
}

TEST_F(RoomDoorTest, AMaidsCountdownTakesTheDirtyPlatesPlaceAndTicksOnceASecondUntilItIsTakenDown) {
    // Switched on first, so that the countdown is seen to hide it.
    entrance->SetDirtyPlaceActive(true);
    // The second argument is the moment the cleaning ends, not a duration: 125 s from now reads as
    // 02:05.
    entrance->ShowWhileCleaningPlate("UI_WHILE_CLEANING", static_cast<float>(Time::Now() + 125));
    EXPECT_FALSE(Shown("dirtyPlate"));
    EXPECT_TRUE(Shown("whileCleaningPlate"));
    EXPECT_EQ(TextOf("whileCleaningPlate/whileCleaningText"), "Cleaning: 02:05");
    auto* listener = Part("whileCleaningPlate").GetComponent<InteractableListener>();
    EXPECT_EQ(listener->DefaultAction(), ActionType::USE);

    // Over 3.5 s the text changes three times, never twice within a second.
    std::string last = TextOf("whileCleaningPlate/whileCleaningText");
    std::vector<double> changes;
    const double start = Time::Now();
    while (Time::Now() - start < 3.5) {
        RunFrames(1);
        const std::string now = TextOf("whileCleaningPlate/whileCleaningText");
        // Sampling each frame and noting when the text differs gives the tick times, about 1, 2
        // and 3 s; a fourth would come near 4 s, after the loop has ended.
        if (now != last) changes.push_back(Time::Now() - start);
        last = now;
    }
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 1.0, 0.05);
    EXPECT_NEAR(changes[2] - changes[1], 1.0, 0.05);
    // Not 02:02, although three ticks have passed: a text made slightly after the 3 s mark has
    // just under 122 s left, which reads 02:01 once the fraction is dropped.
    EXPECT_EQ(last, "Cleaning: 02:01");

    entrance->HideWhileCleaningPlate();
    EXPECT_FALSE(Shown("whileCleaningPlate"));
    EXPECT_FALSE(entrance->IsUpdatingCleaningLabel());
    // Longer than one tick, so a countdown still running would have changed the text. Unlike the
    // occupied plate, this one keeps its last text when hidden.
    RunSeconds(1.5f);
    EXPECT_EQ(TextOf("whileCleaningPlate/whileCleaningText"), last);
    listener->OnInteraction(*system);  // the taken-down plate offers nothing
}

TEST_F(RoomDoorTest, APriceSignWithoutARoomReadsADashAndIgnoresTaps) {
    RoomPriceLabel* sign = entrance->RoomPriceLabel();
    ASSERT_NE(sign, nullptr) << "the door knows its sign";
    EXPECT_EQ(sign->Text(), "-");
    int raised = 0;
    RoomPriceLabel::OnInteraction.Subscribe(this, [&] { ++raised; });
    EXPECT_FALSE(Tap(*sign));
    // The label's static event has the same name as the inherited method and hides it, so the cast
    // to the base is needed to call the method.
    static_cast<Interactable*>(sign)->OnInteraction(*system);  // a tap that reaches it all the same
    EXPECT_EQ(raised, 0);

    // Zero and negative prices read as a dash, like a sign without a room, and others are rounded
    // to two decimals, which takes 99.999 up to $100.00.
    const std::pair<float, const char*> cases[] = {{12.5f, "$12.50"}, {0.f, "-"}, {-3.f, "-"}, {99.999f, "$100.00"}};
    for (const auto& [value, shown] : cases) {
        sign->UpdatePrice(value);
        EXPECT_EQ(sign->Text(), shown) << value;
    }
}

}  // namespace
}  // namespace ink
