/*
 * Drives one bare box through the player's hands, the floor and the bin, and checks what each step
 * leaves behind. The fixture spawns the yard, keeps a reference to the box and lets two frames
 * pass before a test acts on it. Tests grab the box, perform actions through the interaction
 * system and then run frames or seconds, because folding, falling and shrinking take time. The box
 * reference turns false once the box is destroyed, which is how the tests see that it is gone.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/CardboxGeneral.h"
#include "game/shop/TrashBin.h"
#include "support/HandsTest.h"

namespace ink {

namespace {

/// The box yard (the player's eye and hands, the bin) with a bare box on the floor.
constexpr std::string_view yard = R"({
  "name": "Yard", "template": "test/box-yard",
  "children": [
    { "name": "Box", "template": "templates/cardboxes/cardbox-base", "position": [0, 0, 1.5],
      "components": { "CardboxGeneral": { "ToOutline": "Body", "Animation": ".", "GrabedPosition": "Grip" } } }
  ]
})";

class CardboxTest : public HandsTest {
protected:
    CardboxTest() {
        SpawnWithHands(yard);
        box = FindObject("Yard/Box")->GetComponent<CardboxGeneral>();
        RunFrames(2);
    }

    // Reads the turn of the front flap from its quaternion: w is the cosine of half the angle, so
    // w = 0.537 gives 2 * 57.5 = 115 degrees. The absolute value is needed because q and -q are
    // the same rotation, and the cap at 1 keeps a rounding excess from making acos return NaN.
    // Without a child of that name the result is 0, the same as a closed flap.
    float FlapAngle() {
        float angle = 0;
        for (Transform* child : box->transform().Children()) {
            if (child->object().Name() != "FlapFront") continue;
            angle = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(child->LocalRotation().w))));
        }
        return angle;
    }

    /// Drops the box into the bin from above its mouth.
    void DropIntoBin() {
        box->transform().SetPosition(FindObject("Yard/Bin")->transform().Position() + Vec3{0, 1.3f, 0});
        box->transform().SetRotation(Quat{1, 0, 0, 0});
        // Both velocities are cleared so that the fall starts from rest, whatever motion the box
        // had before.
        box->GetComponent<RigidBody>()->SetVelocity(Vec3{0});
        box->GetComponent<RigidBody>()->SetAngularVelocity(Vec3{0});
        RunSeconds(1.5f);
    }

    Ref<CardboxGeneral> box;
};

TEST_F(CardboxTest, OpeningAndClosingFoldTheFlapsAndSwapTheFirstAction) {
    box->Grab(true);
    EXPECT_EQ(ActionsOf(*box), (std::vector{ActionType::OPEN, ActionType::THROW}));

    system->PerformAction(ActionType::OPEN);
    EXPECT_TRUE(box->IsOpened());
    EXPECT_EQ(ActionsOf(*box), (std::vector{ActionType::CLOSE, ActionType::THROW}));
    RunSeconds(0.6f);
    EXPECT_NEAR(FlapAngle(), 115, 1);

    // Opening an open box again plays nothing.
    box->Open();
    RunFrames(2);
    EXPECT_NEAR(FlapAngle(), 115, 1);

    system->PerformAction(ActionType::CLOSE);
    EXPECT_FALSE(box->IsOpened());
    RunSeconds(0.6f);
    EXPECT_NEAR(FlapAngle(), 0, 1);
}

TEST_F(CardboxTest, TheBinTakesOnlyAnEmptyLooseBox) {
    // Held in the hands over the bin, the box stays.
    box->Grab(true);
    EXPECT_FALSE(box->CanBeTrashed());
    system->PerformAction(ActionType::THROW);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->CanBeTrashed());

    RunFrames(3);  // the throw's push is spent
    DropIntoBin();
    EXPECT_FALSE(box) << "an empty box that falls into the bin goes";
}

TEST_F(CardboxTest, ATrashedBoxLosesItsCollidersAtOnceAndShrinksAway) {
    Transform& point = FindObject("Yard/Bin/TrashPoint")->transform();
    box->TrashIt(point);
    EXPECT_TRUE(box->IsTrashed());
    EXPECT_FALSE(box->CanBeTrashed());
    EXPECT_FALSE(box->CanInteract());
    RunFrames(1);
    // Inactive colliders are searched too, so a null result means they were removed and not merely
    // switched off.
    EXPECT_EQ(box->GetComponentInChildren<Collider>(Inactive::Include), nullptr);
    // The two waits bracket the shrinking: after 0.1 seconds the box still exists but is smaller,
    // and after 0.3 in all it is gone.
    RunSeconds(0.1f);
    ASSERT_TRUE(box);
    EXPECT_LT(box->transform().LocalScale().x, 1);
    RunSeconds(0.2f);
    EXPECT_FALSE(box);
}

}  // namespace

}  // namespace ink
