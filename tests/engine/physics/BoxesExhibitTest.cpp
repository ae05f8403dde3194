/*
 * Loads the boxes exhibit from its template, lets it run for six seconds and checks that its four
 * crates lie still, three of them in a stack.
 */
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class BoxesExhibitTest : public WorldTest {};

TEST_F(BoxesExhibitTest, TheCratesFallAndSettleIntoAStack) {
    Instantiate(Load<Template>("exhibits/boxes"));
    RunSeconds(6);
    const auto height = [](const char* name) -> Transform& {
        return FindObject(std::string("BoxesExhibit/") + name)->transform();
    };
    EXPECT_NEAR(height("Bottom").Position().y, 0, 0.02f);
    EXPECT_NEAR(height("Beside").Position().y, 0, 0.02f);
    // Each crate is 0.6 m tall with its origin at its underside, hence 0, 0.6 and 1.2; the
    // tolerance widens because errors add up along the stack.
    EXPECT_NEAR(height("Middle").Position().y, 0.6f, 0.04f);
    EXPECT_NEAR(height("Top").Position().y, 1.2f, 0.06f);
    for (const char* name : {"Bottom", "Beside", "Middle", "Top"}) {
        EXPECT_TRUE(FindObject(std::string("BoxesExhibit/") + name)->GetComponent<RigidBody>()->IsSleeping()) << name;
    }
    // A ray from above meets the top crate's lid.
    const auto hit = Physics::Raycast({{0.25f, 5, 4.95f}, -worldUp});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().Name(), "Top");
    // The top crate's origin at 1.2 plus its height of 0.6.
    EXPECT_NEAR(hit->point.y, 1.8f, 0.06f);
}

}  // namespace
}  // namespace ink
