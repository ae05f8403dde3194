// The hotel's looks on the game's own scene: the four shared materials that the wing's surfaces wear, the looks that
// change them by id, and the shop's page of tiles that buys them.

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/image/Texture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/hotel/HotelThemeManager.h"
#include "game/hotel/HotelThemeProducts.h"
#include "game/save/DataSaver.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/HotelThemeElementUI.h"
#include "game/ui/hotel/HotelThemeElementsView.h"
#include "game/ui/shop/ShopScreen.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

// The surfaces test builds its object paths by appending to these two. The second repeats the
// first, so a wing renamed in the scene has to be renamed in both.
constexpr std::string_view wingPath = "Scene/Hotel Wing";
constexpr std::string_view roomsPath = "Scene/Hotel Wing/First Floor/Rooms";

/// What a material shows: enough to tell one look from another.
struct MaterialLook {
    Color color;
    // Compared by address, not by pixels: two textures with the same picture still count as two
    // looks.
    const Texture* texture;
    bool plain;
    friend bool operator==(const MaterialLook&, const MaterialLook&) = default;
};

// Takes the values out of the material. The manager changes a shared material in place, so a look
// kept from before a change must be a copy, or it would change along with it.
MaterialLook LookOf(const Material& material) {
    return {material.color, material.texture, material.plain};
}

/// The four kinds by the manager's names for them. Plain functions rather than pointers to members: the sanitizers'
/// build read a pointer to a member out of a table like this one past its end.
struct Kind {
    const char* name;
    void (*set)(HotelThemeManager&, int id, bool save);
    // Asked of the manager at each use, so that a look is read from the material the manager holds
    // at that moment.
    Material* (*material)(const HotelThemeManager&);
    std::vector<const HotelThemeProduct*> (*products)(const HotelThemeManager&);
};

// The manager's four lists hold pointers to four product classes, and a vector of pointers to a
// derived class does not convert to one of pointers to its base. The range constructor converts
// them one by one and keeps their order, which the test of the shop's list relies on.
template <class Product>
std::vector<const HotelThemeProduct*> Generic(const std::vector<Product*>& products) {
    return {products.begin(), products.end()};
}

// The order matters twice: AllLooks puts the look of kinds[k] at index k, and the shop's list is
// expected to run through the kinds in this same order.
const Kind kinds[] = {
    {"floor", [](HotelThemeManager& m, int id, bool save) { m.SetFloorTheme(id, save); },
     [](const HotelThemeManager& m) { return m.HotelFloorMaterial(); },
     [](const HotelThemeManager& m) { return Generic(m.FloorThemeProducts()); }},
    {"wall", [](HotelThemeManager& m, int id, bool save) { m.SetWallTheme(id, save); },
     [](const HotelThemeManager& m) { return m.HotelMainMaterial(); },
     [](const HotelThemeManager& m) { return Generic(m.WallThemeProducts()); }},
    {"rooms' wall", [](HotelThemeManager& m, int id, bool save) { m.SetRoomsWallTheme(id, save); },
     [](const HotelThemeManager& m) { return m.HotelRoomsWallsMaterial(); },
     [](const HotelThemeManager& m) { return Generic(m.RoomWallsThemeProducts()); }},
    {"ceiling", [](HotelThemeManager& m, int id, bool save) { m.SetCeilingTheme(id, save); },
     [](const HotelThemeManager& m) { return m.CeilingMaterial(); },
     [](const HotelThemeManager& m) { return Generic(m.CeilingThemeProducts()); }},
};

/// The game's own scene, booted until the save has loaded (150 dollars); with `cheapMarble` its marble floor costs
/// 99.90 dollars.
class HotelThemeTest : public WorldTest {
protected:
    // The marble floor's file is written before the scene is instantiated, so that the scene's
    // products are read with the changed price.
    explicit HotelThemeTest(bool cheapMarble = false) {
        if (cheapMarble) {
            content.Write("data/hotel-themes/floor-2.json", R"({ "type": "HotelThemeFloorProduct", "productId": 2,
                "unitPrice": 99.9, "nameLocalizationKey": "HOTEL_THEME_FLOOR_MARBLE",
                "uiSprite": "art/hotel-themes/floor-marble", "texture2D": "art/hotel-themes/floor-marble" })");
        }
        Instantiate(Load<const Template>("scene/main"));
        // Ends as soon as the save is loaded, or after 600 frames, so that a save that never loads
        // fails the tests instead of hanging them.
        for (int frames = 0; !GameManager::Instance->DataLoaded && frames < 600; ++frames) RunFrames(1);
        RunFrames(2);
        themes = HotelThemeManager::Instance.get();
    }

    // One look for each kind, in the order of `kinds`. Two such lists taken at different times can
    // be compared as a whole or kind by kind by index.
    std::vector<MaterialLook> AllLooks() const {
        std::vector<MaterialLook> looks;
        for (const Kind& kind : kinds) looks.push_back(LookOf(*kind.material(*themes)));
        return looks;
    }
    // Not owned: the manager belongs to the scene. It is null if the scene brings none, which the
    // first test checks.
    HotelThemeManager* themes = nullptr;
};

// Compares the materials' addresses. A look is put on by changing one shared material, so a
// surface wearing a mere copy of it would look right at first and then miss each change.
TEST_F(HotelThemeTest, EverySurfaceOfTheWingWearsTheSharedMaterialOfItsKind) {
    ASSERT_NE(themes, nullptr);
    struct Case {
        std::string renderer;
        std::vector<std::pair<const char*, Material*>> slots;
    };
    const std::pair<const char*, Material*> floor{"hotel-floor", themes->HotelFloorMaterial()};
    const std::pair<const char*, Material*> walls{"hotel-walls", themes->HotelMainMaterial()};
    const std::pair<const char*, Material*> roomWalls{"hotel-room-walls", themes->HotelRoomsWallsMaterial()};
    const std::pair<const char*, Material*> ceiling{"hotel-ceiling", themes->CeilingMaterial()};
    // These three stretches of the wing show all four kinds. The rooms add three renderers each,
    // which makes 3 + 14 * 3 = 45 renderers to check.
    std::vector<Case> cases = {
        {fmt::format("{}/Hall Looks", wingPath), {floor, walls, roomWalls, ceiling}},
        {fmt::format("{}/First Floor/Corridor Looks", wingPath), {floor, walls, roomWalls, ceiling}},
        {fmt::format("{}/First Floor/Landing/Landing Looks", wingPath), {floor, walls, roomWalls, ceiling}},
    };
    for (int number = 1; number <= 14; ++number) {
        const std::string room = fmt::format("{}/Room {}", roomsPath, number);
        cases.push_back({room + "/Looks", {floor, roomWalls, ceiling}});
        // The walls between a room and the corridor have two sides: one wears the wing's wall
        // material, the other the rooms'.
        cases.push_back({room + "/Shared Walls", {walls, roomWalls}});
        cases.push_back({room + "/upgradedRoomWall/Wall Look", {roomWalls}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer);
        SceneObject* object = FindObject(c.renderer);
        ASSERT_NE(object, nullptr);
        const auto* renderer = object->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        for (const auto& [name, material] : c.slots) {
            // Without this a missing material would pass the next check whenever the slot had none
            // either.
            ASSERT_NE(material, nullptr) << name;
            EXPECT_EQ(renderer->GetSlotMaterial(name), material) << name;
        }
    }
}

TEST_F(HotelThemeTest, EachKindHasTheWingsOwnLookAsIdZeroAndAtLeastThreeMore) {
    std::vector<const HotelThemeProduct*> inOrder;
    for (const Kind& kind : kinds) {
        const std::vector<const HotelThemeProduct*> products = kind.products(*themes);
        inOrder.insert(inOrder.end(), products.begin(), products.end());
    }
    // Copied into a vector of const pointers below, as the two lists can only be compared when
    // their element types agree.
    const std::vector<HotelThemeProduct*> forShop = themes->GetHotelThemeProductsForUI();
    EXPECT_EQ(std::vector<const HotelThemeProduct*>(forShop.begin(), forShop.end()), inOrder)
        << "the shop lists floors, walls, rooms' walls and ceilings in turn";
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::vector<const HotelThemeProduct*> products = kind.products(*themes);
        std::set<int> ids;
        for (const HotelThemeProduct* product : products) {
            // The set refuses an id it already holds, and `second` is then false. Ids need to be
            // unique only within a kind, so the set starts empty for each.
            EXPECT_TRUE(ids.insert(product->ProductId()).second) << "id " << product->ProductId() << " twice";
            EXPECT_NE(product->GetUiSprite(), nullptr) << product->ProductId();
            EXPECT_FALSE(product->GetName().empty()) << product->ProductId();
            if (product->ProductId() == 0) {
                EXPECT_EQ(product->UnitPrice(), 0) << "the wing's own look is free";
            }
        }
        EXPECT_TRUE(ids.contains(0));
        // The set holds id 0 as well, so four ids mean at least three looks to choose besides the
        // wing's own.
        EXPECT_GE(ids.size(), 4u);
    }
}

TEST_F(HotelThemeTest, ALookChangesOnlyItsKindsMaterialAndIdZeroGivesTheWingItsOwnLookBack) {
    const std::vector<MaterialLook> own = AllLooks();
    for (size_t k = 0; k < std::size(kinds); ++k) {
        const Kind& kind = kinds[k];
        SCOPED_TRACE(kind.name);
        std::vector<MaterialLook> seen;
        // The looks go on one over the other, with no return to id 0 in between, so each has to
        // replace all that the one before it set.
        for (int id = 1; id <= 3; ++id) {
            kind.set(*themes, id, true);
            const std::vector<MaterialLook> now = AllLooks();
            for (size_t other = 0; other < std::size(kinds); ++other) {
                if (other == k) {
                    EXPECT_NE(now[k], own[k]) << "id " << id;
                } else {
                    EXPECT_EQ(now[other], own[other]) << "id " << id << " changed the " << kinds[other].name;
                }
            }
            // Searched before the look is added, or it would find itself.
            EXPECT_EQ(std::find(seen.begin(), seen.end(), now[k]), seen.end()) << "id " << id << " looks like another";
            seen.push_back(now[k]);
        }
        // An id that no look has changes nothing.
        const std::vector<MaterialLook> before = AllLooks();
        // Look 3 is still on here, so `before` is not the wing's own look. An unknown id that fell
        // back to id 0 would therefore be noticed, as would one that put on some other look.
        for (int id : {-1, 4000}) {
            kind.set(*themes, id, false);
            EXPECT_EQ(AllLooks(), before) << "id " << id;
        }
        // Also readies the next kind: its checks compare all the other kinds with `own`, and this
        // kind is one of them by then.
        kind.set(*themes, 0, true);
        EXPECT_EQ(AllLooks(), own);
    }
}

TEST_F(HotelThemeTest, SwitchingTheManagerOffPutsTheWingsOwnLookBackOnEveryKind) {
    const std::vector<MaterialLook> own = AllLooks();
    for (const Kind& kind : kinds) kind.set(*themes, 2, true);
    // Makes sure there is something to put back; otherwise the last check would pass without the
    // manager doing anything.
    ASSERT_NE(AllLooks(), own);
    // The manager is only switched off, not destroyed, so its materials can still be read through
    // it afterwards.
    themes->object().SetActive(false);
    EXPECT_EQ(AllLooks(), own);
}

/// The shop computer's page of looks, filled with the scene's looks, the marble floor at 99.90 dollars.
class HotelThemePageTest : public HotelThemeTest {
protected:
    HotelThemePageTest() : HotelThemeTest(true) {
        shop = GameManager::Instance->mainUIManager->ShopScreen.get();
        // Has to be read before the next line, because filling the page is what brings the tab
        // into sight.
        tabShownAtBoot = Named(shop->object(), "TabHotelThemes").IsActiveSelf();
        shop->InitHotelThemeProducts(themes->GetHotelThemeProductsForUI());
        RunFrames(1);
    }

    // Finds a tile by its product's text key, which stays the same in every language, unlike the
    // name it shows. Throws when there is none, so that a test fails with a message instead of
    // going on with a null tile.
    HotelThemeElementUI& Tile(std::string_view key) {
        for (const Ref<HotelThemeElementUI>& tile : shop->HotelThemeElementsView->Elements()) {
            if (tile && tile->Product()->NameLocalizationKey() == key) return *tile;
        }
        throw std::out_of_range("no tile for that look");
    }
    /// The first object of that name under `root`, depth first.
    static SceneObject& Named(SceneObject& root, std::string_view name) {
        for (Transform* child : root.transform().Children()) {
            if (child->object().Name() == name) return child->object();
            // A throw from below means only that this child's branch lacks the name, so the search
            // goes on with the next child. The exception leaves the outermost call once no branch
            // has it. The root's own name is not compared.
            try {
                return Named(child->object(), name);
            } catch (const std::out_of_range&) {
            }
        }
        throw std::out_of_range(fmt::format("no {} under {}", name, root.Name()));
    }
    static std::string Text(HotelThemeElementUI& tile, std::string_view part) {
        return Named(tile.object(), part).GetComponent<Label>()->Text();
    }
    // The clip that the interface's source holds now. A later sound replaces it, so tests read it
    // right after the click.
    static const AudioClip* UISound() { return SoundEngine::Instance->GetBank(ClipType::UI_EFFECT)->Source()->Clip(); }
    // Compared with UISound by address, which relies on Load giving the same clip for the same
    // path.
    static const AudioClip* Sound(std::string_view name) {
        std::string path{"sounds/"};
        path.append(name);
        return &Load<AudioClip>(path);
    }
    void OpenPage() {
        GameManager::Instance->OpenComputer();
        shop->ShowManagement(ShopScreen::hotelThemesPage);
        RunSeconds(0.5f);
    }
    static float Dollars() { return DataSaver::Instance->GetDollars(); }

    ShopScreen* shop = nullptr;
    // Starts as true, the opposite of what is expected, so the check cannot pass unless the
    // constructor really read the tab.
    bool tabShownAtBoot = true;
};

TEST_F(HotelThemePageTest, TheTilesWaitHiddenAndBlankUntilThePageIsFirstShownThenFollowTheLanguage) {
    EXPECT_FALSE(tabShownAtBoot) << "the game fills no page of looks, so its tab stays out of sight";
    EXPECT_TRUE(Named(shop->object(), "TabHotelThemes").IsActiveSelf()) << "a filled page shows its tab";
    // Held through the changes of page and language below: the same tile is expected to be shown,
    // rewritten and hidden.
    HotelThemeElementUI& parquet = Tile("HOTEL_THEME_FLOOR_PARQUET");
    EXPECT_EQ(shop->HotelThemeElementsView->Elements().size(), themes->GetHotelThemeProductsForUI().size());
    EXPECT_FALSE(parquet.object().IsActiveSelf());
    EXPECT_EQ(Text(parquet, "Name"), "");

    OpenPage();
    EXPECT_TRUE(parquet.object().IsActiveSelf());
    EXPECT_EQ(Text(parquet, "Name"), "Oak Parquet");
    EXPECT_EQ(Text(parquet, "Price"), "Buy 300<sprite=0>");
    EXPECT_EQ(Text(Tile("HOTEL_THEME_FLOOR_ORIGINAL"), "Price"), "Choose");
    EXPECT_TRUE(Named(parquet.object(), "Buy").IsActiveSelf());
    EXPECT_FALSE(Named(parquet.object(), "Owned").IsActiveSelf()) << "no look is remembered as owned";
    // A new language writes the texts again.
    LocalizationManager::SelectLocale("de");
    RunFrames(1);
    EXPECT_EQ(Text(parquet, "Name"), "Eichenparkett");
    EXPECT_EQ(Text(parquet, "Price"), "Kaufen 300<sprite=0>");
    // The locale is chosen by a static call, not on an object of this test, so it is put back to
    // English. The checks above are EXPECTs, which do not end the test, so this line is reached
    // even if one of them fails.
    LocalizationManager::SelectLocale("en");

    shop->ShowManagement(ShopScreen::servicesPage);
    RunSeconds(0.5f);
    EXPECT_FALSE(parquet.object().IsActiveSelf());
}

// The steps build on each other: marble, then the wing's own floor, then marble again. The third
// shows that a look bought once is not kept as owned, since it costs its price a second time.
TEST_F(HotelThemePageTest, BuyingChargesWholeDollarsPutsTheLookOnAndCanBeDoneAgain) {
    OpenPage();
    Material& floor = *themes->HotelFloorMaterial();
    const MaterialLook own = LookOf(floor);
    struct Case {
        const char* tile;
        float charged;
        bool ownLook;  // whether the floor shows the wing's own look after it
    };
    const Case cases[] = {
        {"HOTEL_THEME_FLOOR_MARBLE", 99, false},  // 99.90 is charged as 99
        {"HOTEL_THEME_FLOOR_ORIGINAL", 0, true},  // free
        {"HOTEL_THEME_FLOOR_MARBLE", 99, false},  // again, and charged again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        HotelThemeElementUI& tile = Tile(c.tile);
        // Hands over just what the step will cost, so the balance always suffices. In the first
        // step 150 dollars become 249, and the purchase of 99 brings them back to 150.
        GameManager::Instance->IncreaseDollars(c.charged, false);
        const float before = Dollars();
        tile.OnBuyClick();
        EXPECT_EQ(UISound(), Sound("ui-notification"));
        RunFrames(1);
        EXPECT_FLOAT_EQ(Dollars(), before - c.charged);
        // Both sides are yes or no: the floor must show its own look exactly when the step says
        // so.
        EXPECT_EQ(LookOf(floor) == own, c.ownLook);
    }
}

TEST_F(HotelThemePageTest, WithoutEnoughDollarsALookStaysOffAndTheBankOpens) {
    OpenPage();
    // Leaves 299 dollars, one short of the parquet's 300. With the 150 dollars of the loaded save
    // the amount is 150 - 299 = -149, so this decrease in fact raises the balance.
    GameManager::Instance->DecreaseDollars(Dollars() - 299);
    const std::vector<MaterialLook> own = AllLooks();
    Tile("HOTEL_THEME_FLOOR_PARQUET").OnBuyClick();
    // Read before any more frames run, while the refusal's sound is still the last one set.
    EXPECT_EQ(UISound(), Sound("ui-wrong")) << "heard over the sound of the bank that opens";
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Dollars(), 299);
    EXPECT_EQ(AllLooks(), own);
    EXPECT_EQ(shop->MainToggles()->SelectedIndex(), ShopScreen::bankTab);
}

}  // namespace
}  // namespace ink
