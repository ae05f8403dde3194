#include "engine/render/RenderScene.h"
#include "game/core/QualityManager.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using QualityTest = WorldTest;

TEST_F(QualityTest, LowerResolutionDropsToTheLowestLevelAndBackToTheDefault) {
    QualityManager& quality = *Spawn(R"({ "components": { "QualityManager": {} } })").GetComponent<QualityManager>();
    quality.SetLowerResolution(true);
    EXPECT_EQ(Service<RenderScene>().qualityLevel, 0);
    quality.SetLowerResolution(false);
    EXPECT_EQ(Service<RenderScene>().qualityLevel, 1);
}

}  // namespace
}  // namespace ink
