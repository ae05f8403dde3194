/*
 * Instantiates each listed furniture template in the test world and measures the ClientPosition of
 * its shelf groups against the box of its NavObstacle, so moving a stand point, resizing an
 * obstacle or changing the default agent radius can break it.
 */
#include <cmath>
#include <string>

#include "engine/content/Template.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/scene/Transform.h"
#include "game/shop/ShelvesList.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using ShelfStandTest = WorldTest;

/// Every piece that customers buy from. A customer must be able to reach each standing point and face the goods
/// from there: on the floor, clear of the piece's carved footprint, turned towards it.
TEST_F(ShelfStandTest, EveryShelfGroupIsTakenFromTheFloorOutsideTheCarvedFootprintFacingTheGoods) {
    const float agentRadius = NavSettings{}.agentRadius;
    for (const char* path : {"templates/furniture/shelf", "templates/furniture/fridge",
                             "templates/furniture/coffee-machine", "templates/furniture/parking-machine"}) {
        SCOPED_TRACE(path);
        const std::unique_ptr<Template> prefab = Template::Load(path);
        // Set off the origin and turned a quarter turn, so that mixing up local and world
        // coordinates shows.
        SceneObject& piece = Instantiate(*prefab, Vec3{2, 0, 3}, FromEuler({0, 90, 0}));
        const NavObstacle* obstacle = piece.GetComponent<NavObstacle>();
        ASSERT_NE(obstacle, nullptr);
        const auto groups = piece.GetComponentsInChildren<ShelvesList>(Inactive::Include);
        ASSERT_FALSE(groups.empty());
        for (const ShelvesList* group : groups) {
            ASSERT_TRUE(group->ClientPosition);
            const Transform& stand = *group->ClientPosition;
            EXPECT_NEAR(stand.Position().y, 0, 0.01f);
            // The offset is taken in the piece's own axes, so it compares with the box sizes
            // whatever way the piece is turned.
            const Vec3 local = piece.transform().InverseTransformPoint(stand.Position()) - obstacle->Center();
            const Vec3 half = obstacle->Size() * 0.5f + Vec3{agentRadius};
            // Being outside along one axis is enough: with a box 1 m wide and a radius of 0.3, an
            // x beyond 0.8 passes at any z.
            EXPECT_TRUE(std::abs(local.x) > half.x || std::abs(local.z) > half.z)
                << "stands at " << local.x << ", " << local.z << " inside the carved " << half.x << " by " << half.z;
            const Vec3 toPiece = piece.transform().TransformPoint(obstacle->Center()) - stand.Position();
            // Height is dropped before normalising; 0.9 allows about 26 degrees off the centre.
            EXPECT_GT(glm::dot(Normalized(Vec3{toPiece.x, 0, toPiece.z}), stand.Forward()), 0.9f);
        }
    }
}

}  // namespace
}  // namespace ink
