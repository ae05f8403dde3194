/*
 * Checks the life of particles from emission to drawing, with systems spawned from JSON as content
 * would define them. Most tests fix the rate, speed or lifetime so that counts and positions can
 * be worked out by hand, then let the world run and look at the particles or at the vertices they
 * add to a draw list. Random ranges are left to the test that restarts the world and expects the
 * same particles again.
 */
#include "engine/content/ContentValue.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class ParticleSystemTest : public WorldTest {
protected:
    // Doubled braces are literal ones to fmt, and the single pair in the middle takes the fields.
    // Passing "rate": 0 therefore gives a ParticleSystem object holding just that setting, and
    // whatever is left out keeps its default.
    ParticleSystem& Make(std::string_view fields) {
        return *Spawn(fmt::format(R"({{"name": "Sparks", "components": {{"ParticleSystem": {{{}}}}}}})", fields))
                    .GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, RateAndLifetimeSetHowManyLiveAndStopLetsThemDie) {
    ParticleSystem& sparks = Make(R"("rate": 30, "lifetime": 0.51, "speed": 0)");
    RunSeconds(2);
    // At 60 frames a second a lifetime of 0.51 s is 30.6 frames. That falls between two frames, so
    // rounding in the summed ages cannot change the count.
    EXPECT_EQ(sparks.ParticleCount(), 16);  // one every other frame, for 31 frames
    for (const auto& particle : sparks.Particles()) EXPECT_LT(particle.age, 0.51f);

    sparks.Stop();
    // Stop ends the emission but not the particles. After 0.4 s those younger than 0.11 s at the
    // stop are still alive; after 0.6 s even the last one is past 0.51 s.
    RunSeconds(0.4f);
    EXPECT_GT(sparks.ParticleCount(), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(sparks.ParticleCount(), 0);
    EXPECT_FALSE(sparks.IsAlive());

    sparks.Play();
    RunFrames(2);
    EXPECT_EQ(sparks.ParticleCount(), 1);
    sparks.Clear();
    EXPECT_EQ(sparks.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsComeOncePerRunUpToTheLimitAndAFinishedSystemGoes) {
    ParticleSystem& sparks = Make(R"("rate": 0, "duration": 1, "loop": false, "lifetime": [1.5, 2],
                                     "bursts": [{"time": 0, "count": 5}, {"time": 0.5, "count": 3}],
                                     "maxParticles": 7, "destroyWhenDone": true)");
    // The system destroys its own object at the end, so the test asks this Ref whether it is gone
    // and no longer touches the plain reference.
    const Ref<SceneObject> owner = &sparks.object();
    RunSeconds(0.25f);
    EXPECT_EQ(sparks.ParticleCount(), 5);
    RunSeconds(0.5f);
    // The bursts would make 5 + 3 = 8, but the limit of 7 cuts the second one short. None has died
    // yet, as the shortest life is 1.5 s.
    EXPECT_EQ(sparks.ParticleCount(), 7);
    RunSeconds(0.5f);
    EXPECT_FALSE(sparks.IsEmitting());
    EXPECT_EQ(sparks.ParticleCount(), 7);
    // The last burst came at 0.5 s and lives 2 s at most, so by 3.25 s nothing is left and the
    // object must have gone.
    RunSeconds(2);
    EXPECT_FALSE(owner);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAndGravityPullsDown) {
    ParticleSystem& local = Make(R"("rate": 0, "speed": 0, "lifetime": 5, "space": "Local", "gravity": 10)");
    ParticleSystem& world = Make(R"("rate": 0, "speed": 0, "lifetime": 5, "space": "World")");
    local.Emit(1);
    world.Emit(1);
    // Both particles were born at the origin before the move. The local one is carried along to x
    // = 3, the world one is not.
    local.transform().SetPosition({3, 0, 0});
    world.transform().SetPosition({3, 0, 0});
    RunSeconds(1);
    EXPECT_LT(Distance(world.WorldPosition(world.Particles()[0]), {0, 0, 0}), 1e-4);
    const Vec3 fallen = local.WorldPosition(local.Particles()[0]);
    EXPECT_FLOAT_EQ(fallen.x, 3);
    EXPECT_NEAR(fallen.y, -5, 0.1);  // half of g t²
}

TEST_F(ParticleSystemTest, DrawsFarToNearAndChangesColourAndSizeOverLife) {
    ParticleSystem& sparks = Make(R"("rate": 0, "speed": 0, "lifetime": 1, "size": 0.1, "space": "World",
                                     "startColor": "#ff0000", "colorOverLife": ["white", "#ffffff00"],
                                     "sizeOverLife": [1, 3])");
    sparks.Emit(1);
    RunSeconds(0.5f);
    sparks.transform().SetPosition({0, 0, 2});
    // The far particle is emitted last, 7 from the eye against 5 for the first, so drawing in
    // order of birth would fail the checks below.
    sparks.Emit(1);
    SceneObject& eye = SceneObject::Create("Eye");
    eye.transform().SetPosition({0, 0, -5});
    Camera& camera = eye.AddComponent<Camera>();

    DrawList list(DrawList::Space::World);
    sparks.Draw(list, camera);
    const auto corners = list.Vertices();
    ASSERT_EQ(corners.size(), 8u);
    const auto across = [&](int first) {  // corner to corner, whatever the particle's roll
        float most = 0;
        for (int i = first; i < first + 4; ++i) {
            for (int j = first; j < first + 4; ++j)
                most = std::max(most, Distance(corners[i].position, corners[j].position));
        }
        return most;
    };
    // First the far one, just born: red, opaque, small. Then the near one, halfway through its life.
    EXPECT_NEAR(corners[0].position.z, 2, 1e-4);
    EXPECT_NEAR(corners[0].color.a, 1, 1e-3);
    EXPECT_EQ(corners[0].color.g, 0);
    EXPECT_NEAR(corners[4].position.z, 0, 1e-4);
    EXPECT_NEAR(corners[4].color.a, 0.5f, 0.02f);
    // The size factor runs from 1 to 3 over the life, so it is 2 at the halfway point against 1
    // for the newborn.
    EXPECT_NEAR(across(4) / across(0), 2, 1e-3);

    ParticleSystem& coins = Make(R"("rate": 0, "texture": "art/ui/dollar")");
    coins.Emit(1);
    DrawList pictured(DrawList::Space::World);
    coins.Draw(pictured, camera);
    ASSERT_EQ(pictured.Batches().size(), 1u);
    EXPECT_EQ(pictured.Batches()[0].texture, coins.texture.get());
    // Two null pointers would pass the comparison above as well, so the texture must also be
    // there.
    EXPECT_TRUE(coins.texture);
}

TEST_F(ParticleSystemTest, TheWorldSeedRepeatsTheParticles) {
    const auto shoot = [this] {
        ParticleSystem& sparks = Make(R"("rate": 30, "speed": [1, 3], "spread": 60, "shape": "Sphere",
                                         "size": [0.05, 0.2], "lifetime": [0.5, 1])");
        RunSeconds(0.5f);
        // The positions are copied out, so the comparison needs nothing from the world before the
        // reboot.
        std::vector<Vec3> seen;
        for (const auto& particle : sparks.Particles()) seen.push_back(particle.position);
        return seen;
    };
    const auto first = shoot();
    Reboot();
    const auto again = shoot();
    ASSERT_EQ(first.size(), 15u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first[0], first[1]);
}

TEST_F(ParticleSystemTest, BrokenSettingsAreRejected) {
    // In turn: a run of no length, a range whose lower end is above its upper end, and a space
    // that particles do not have.
    for (const char* broken : {R"("duration": 0)", R"("lifetime": [2, 1])", R"("space": "Screen")"}) {
        EXPECT_THROW(Make(broken), ContentError) << broken;
    }
}

}  // namespace
}  // namespace ink
