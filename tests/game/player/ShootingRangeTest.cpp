/*
 * Checks three pieces of the shooting range by themselves: the projectile in a gun's slot, the
 * fading hit note and the row that presents a gun. Each test spawns a small tree from JSON and
 * finds the components in it. Templates, texts and pictures are written before the spawn or load
 * that uses them.
 */
#include "engine/content/Content.h"
#include "engine/image/Texture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/core/LocalizationManager.h"
#include "game/player/ShootingRange.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class ShootingRangeTest : public WorldTest {};

TEST_F(ShootingRangeTest, AProjectileWaitsInItsSlotAndShowsOnRequest) {
    content.Write("templates/dart.json", R"({ "name": "Dart" })");
    SceneObject& gun = Spawn(R"({ "components": { "ProjectileController": { "projectileSlot": "Slot",
                                                                             "projectilePrefab": "templates/dart" } },
                                  "children": [ { "name": "Slot" } ] })");
    auto& controller = *gun.GetComponent<ProjectileController>();
    controller.DisplayProjectile(true);  // nothing to show yet
    controller.SpawnProjectile();
    ASSERT_NE(controller.Projectile(), nullptr);
    EXPECT_EQ(controller.Projectile()->transform().Parent(), gun.transform().Find("Slot"));
    controller.DisplayProjectile(false);
    EXPECT_FALSE(controller.Projectile()->IsActiveSelf());
}

TEST_F(ShootingRangeTest, AHitNoteFadesInAndOutAndThenCallsBack) {
    SceneObject& note = Spawn(R"({ "components": { "Canvas": {} }, "children": [ { "name": "Note",
        "components": { "Label": { "text": "+10" },
                        "HitInfo": { "text": ".", "fadeDuration": 0.2, "startAlpha": 0, "targetAlpha": 1 } } } ] })");
    const Label& text = *note.GetComponentInChildren<Label>();
    RunFrames(1);
    // One frame is a twelfth of the 0.2 s fade, so the text must still be faint; 0.3 s later the
    // fade is over.
    EXPECT_LT(text.GetColor().a, 0.5f);
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(text.GetColor().a, 1);

    bool done = false;
    // The callback writes to a local variable, so the test has to outlast the fade. It must not
    // fire halfway, at 0.1 s, but has to by 0.25 s.
    note.GetComponentInChildren<HitInfo>()->Hide([&] { done = true; });
    RunSeconds(0.1f);
    EXPECT_FALSE(done);
    RunSeconds(0.15f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(text.GetColor().a, 0);
}

TEST_F(ShootingRangeTest, AGunsRowShowsItsPictureAndItsNameInThePlayersLanguage) {
    content.Write("texts/en/guns.json", R"({ "T_CROSSBOW": "Crossbow" })");
    content.Write("texts/de/guns.json", R"({ "T_CROSSBOW": "Armbrust" })");
    content.Write("art/test/crossbow.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
    SceneObject& row = Spawn(R"({ "components": { "Canvas": {} }, "children": [ { "name": "Row",
        "components": { "GunElement": { "nameText": "Name", "icon": "Icon" } },
        "children": [ { "name": "Name", "components": { "Label": {} } },
                      { "name": "Icon", "components": { "Picture": {} } } ] } ] })");
    const Texture& picture = Service<Content>().Load<Texture>("art/test/crossbow");
    // The row receives the text's key and not the text. That is why the German name can appear
    // below without a second Render.
    row.GetComponentInChildren<GunElement>()->Render({GunTypes::Crossbow, "T_CROSSBOW", &picture});
    const Label& name = *row.GetComponentInChildren<Label>();
    EXPECT_EQ(name.Text(), "Crossbow");
    // Compares addresses: the row must show the very texture it was given.
    EXPECT_EQ(row.GetComponentInChildren<Picture>()->GetTexture(), &picture);
    LocalizationManager::SelectLocale("de");
    EXPECT_EQ(name.Text(), "Armbrust") << "the name follows a change of language";
}

}  // namespace
}  // namespace ink
