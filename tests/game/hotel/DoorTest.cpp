#include "engine/scene/World.h"
#include "game/hotel/Door.h"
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
    EXPECT_TRUE(door->IsOpen());
    EXPECT_TRUE(door->IsSwinging());
    RunSeconds(0.15f);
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
    RunSeconds(0.4f);
    EXPECT_NEAR(Yaw(), 0.0f, 0.01f) << "the killed swing does not go on";
    EXPECT_TRUE(Tap()) << "nor does it keep blocking taps";

    door->SetStateInstant(true);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_NEAR(Yaw(), -95.0f, 0.01f);
    door->SetCanInteract(false);
    EXPECT_FALSE(Tap()) << "the master switch still rules";
}

}  // namespace
}  // namespace ink
