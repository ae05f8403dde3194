/*
 * Follows a change of a tattoo design's price from the tile's button through the editor's slider
 * to the stored price, the premium balance, the sound and the tile's text. SetUp writes designs
 * and licences as content, reboots and boots the game with its real screens, so the editor, the
 * shop and the actions screen work together through the MainUIManager. The surcharge is counted in
 * whole cents, first from the free level and later from a price already paid for. Confirming
 * either charges and stores the price, or, when the premium does not suffice, stores nothing and
 * opens the bank.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/SoundEngine.h"
#include "game/save/DataSaver.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattoosLicenseData.h"
#include "game/tattoo/TattoosManager.h"
#include "game/tattoo/screens/EditTattooPriceScreen.h"
#include "game/tattoo/screens/TattooStoreEntries.h"
#include "game/ui/ActionsScreen.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/shop/ShopScreen.h"
#include "game/ui/shop/StoreEntries.h"
#include "providers/AnalyticsSdk.h"
#include "providers/ServiceRecord.h"
#include "support/GameBootTest.h"

namespace ink {
namespace {

/// The game's screens on a new save (10 premium, tattoo licence 0 owned) with two licences of designs at the
/// default market price 2.99, free up to 1.01 times that and one premium for every half dollar above: licence 0
/// lists design 900, licence 5 (not owned, $100) design 901.
class EditTattooPriceScreenTest : public GameBootTest {
protected:
    void SetUp() override {
        // The two designs differ only in their id. The unitPrice of 0.99 is the cost that the
        // profit is counted against, not the market price of 2.99.
        for (int id : {900, 901}) {
            content.Write(fmt::format("data/design-{}.json", id), fmt::format(R"({{ "type": "TattooData",
                "productId": {}, "localizationNameKey": "TATTOO_ANCHOR", "unitPrice": 0.99,
                "CorrectLayers": [{{ "SpriteAsset": "art/x#region-1",
                                     "Color": {{ "type": "BrushColorData", "Value": "#d62828" }} }}] }})",
                                                                              id));
        }
        content.Write("data/licence-0.json", R"({ "type": "TattoosLicenseData", "productId": 0, "unitPrice": 0,
            "requiredStoreLevel": 0, "licensedProducts": ["data/design-900"] })");
        content.Write("data/licence-5.json", R"({ "type": "TattoosLicenseData", "productId": 5, "unitPrice": 100,
            "requiredStoreLevel": 0, "licensedProducts": ["data/design-901"] })");
        // The reboot comes after the files are written and before the boot, whose TattoosManager
        // lists the two licences.
        Reboot();
        BootGame(R"({ "template": "test/game-boot",
            "overrides": { "GameManager": { "components": { "GameManager": { "mainUIManager": "UI" } } } },
            "children": [
              { "name": "TattoosManager", "components": { "TattoosManager": {
                "LicensedTattoos": ["data/licence-0", "data/licence-5"] } } },
              { "name": "UI", "template": "screens/ui" } ] })");
        // The pointer is filled by the override in the boot scene, which ties GameManager to the
        // UI object. The asserts stop a test here instead of letting it run on with null.
        ui = GameManager::Instance->mainUIManager.get();
        ASSERT_NE(ui, nullptr);
        editor = ui->EditTattooPriceScreen.get();
        ASSERT_NE(editor, nullptr);
        slider = FindObject("EditTattooPrice/Window/Chosen/Slider")->GetComponent<Slider>();
    }

    TattooData& Design(int id) { return Load<TattooData>(fmt::format("data/design-{}", id)); }
    // Searches by product id, so tests do not depend on the order of the tiles. An entry of
    // another type makes the cast throw, and an unknown id throws as well, so a test fails instead
    // of using a wrong tile.
    TattooEntry& Tile(int id) {
        for (BaseProductEntry* entry : ui->ShopScreen->TattoosView->Entries()) {
            if (entry->CurrentProduct()->ProductId() == id) return dynamic_cast<TattooEntry&>(*entry);
        }
        throw std::runtime_error("no tile for that design");
    }
    // Searches depth first: a child's name is compared, then its whole subtree is searched before
    // the next child, so the first match in that order wins when a name occurs twice. A subtree
    // without the name throws out_of_range, which is caught here so that the search goes on with
    // the next child. Only the outermost throw reaches the caller.
    static SceneObject& Part(SceneObject& root, const std::string& name) {
        for (Transform* child : root.transform().Children()) {
            if (child->object().Name() == name) return child->object();
            try {
                return Part(child->object(), name);
            } catch (const std::out_of_range&) {
            }
        }
        throw std::out_of_range("no part " + name);
    }
    static std::string Text(SceneObject& root, const std::string& name) {
        return Part(root, name).GetComponent<Label>()->Text();
    }
    static std::string EditorText(const std::string& path) {
        return FindObject("EditTattooPrice/Window/" + path)->GetComponent<Label>()->Text();
    }
    // Gives null once nothing is playing, so a match also shows that the sound is still running.
    // It has to be read right after the action, before a longer run of time lets the clip end.
    const AudioClip* UISound() const {
        const AudioSource* source = SoundEngine::Instance->GetBank(ClipType::UI_EFFECT)->Source();
        return source->IsPlaying() ? source->Clip() : nullptr;
    }
    // Compared by address with the playing clip, which works because loading the same name again
    // gives the same object.
    static const AudioClip* Sound(const char* name) { return &Load<AudioClip>(std::string("sounds/") + name); }
    /// Opens the editor as the tile's button does.
    void OpenFromTile(int id) {
        Tile(id).OnChangePriceClicked();
        // Gives the change of screens time to finish before a test works the slider.
        RunSeconds(0.3f);
    }
    int Premium() const { return DataSaver::Instance->GetPremium(); }

    MainUIManager* ui = nullptr;
    EditTattooPriceScreen* editor = nullptr;
    Slider* slider = nullptr;
};

// The free level is 2.99 x 1.01 = 3.0199, which in whole cents is 3.01. Above it, every half
// dollar begun costs one premium: 3.51 is 0.50 over and costs 1, while 3.52 is 0.51 over and costs
// 2.
TEST_F(EditTattooPriceScreenTest, TheSurchargeCountsFromTheFreeLevelInTheCentsThatAreShown) {
    OpenFromTile(900);
    EXPECT_FLOAT_EQ(slider->MinValue(), 2.99f);
    // The slider ends at one and a half times the market price: 2.99 x 1.5 = 4.485.
    EXPECT_FLOAT_EQ(slider->MaxValue(), 4.485f);
    EXPECT_FLOAT_EQ(editor->GetInputPrice(), 2.99f) << "a price never set is the market price";
    struct Case {
        float slider;
        float shown;
        int premium;
    };
    // The pairs sit on both sides of each step, one cent apart. The slider's end of 4.485 is shown
    // as 4.49, which is 1.48 over the free level and so costs 3.
    const Case cases[] = {
        {2.99f, 2.99f, 0},
        {3.01f, 3.01f, 0},
        {3.02f, 3.02f, 1},
        {3.51f, 3.51f, 1},
        {3.52f, 3.52f, 2},
        {4.01f, 4.01f, 2},
        {4.02f, 4.02f, 3},
        {4.485f, 4.49f, 3},
        // A slider resting between two cents is charged for the price it shows, not for where it rests.
        {3.0151f, 3.02f, 1},
        {3.5198f, 3.52f, 2},
        {4.0149f, 4.01f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        slider->SetValue(c.slider);
        EXPECT_FLOAT_EQ(editor->GetInputPrice(), c.shown);
        EXPECT_EQ(editor->PremiumValue(), c.premium);
        EXPECT_EQ(EditorText("Facts/Premium/Value"), fmt::format("<sprite index=1> {}", c.premium));
    }
    // 3.50 less 0.99 leaves 2.51. The same 3.50 is where the cent button below starts from.
    slider->SetValue(3.5f);
    EXPECT_EQ(EditorText("Facts/Profit/Value"), "<sprite=0>2.51") << "over the design's cost of 0.99";

    // The cent buttons step from the price shown and stop at the ends.
    editor->OnIncreaseClick();
    EXPECT_FLOAT_EQ(editor->GetInputPrice(), 3.51f);
    slider->SetValue(2.99f);
    // The slider is already at its lower end, so a step to 2.98 must not happen.
    editor->OnDecreaseClick();
    EXPECT_FLOAT_EQ(editor->GetInputPrice(), 2.99f);
}

// Once a price is paid for, it takes the place of the free level as the point from which the
// surcharge counts.
TEST_F(EditTattooPriceScreenTest, APaidPriceCanBeKeptOrLoweredForNothingAndOnlyWhatGoesBeyondItCosts) {
    OpenFromTile(900);
    // 4.00 is 0.99 over the free level of 3.01, so two half dollars are begun and the balance of
    // 10 falls to 8.
    slider->SetValue(4.0f);
    ASSERT_EQ(editor->PremiumValue(), 2);
    editor->ConfirmPrice();
    EXPECT_EQ(UISound(), Sound("ui-notification"));
    EXPECT_EQ(Premium(), 8);
    EXPECT_FLOAT_EQ(Design(900).MyStorePrice(), 4.0f);
    // The editor has to finish closing before the tile opens it again.
    RunSeconds(0.3f);

    OpenFromTile(900);
    EXPECT_FLOAT_EQ(editor->GetInputPrice(), 4.0f) << "the editor opens on the stored price";
    // Counting now starts at 4.00: equal or lower prices cost nothing, 4.01 is one cent over and
    // costs 1, and up to 4.50 the excess is at most 0.50, so it still costs 1.
    for (const auto& [price, premium] : {std::pair{4.0f, 0}, {3.5f, 0}, {2.99f, 0}, {4.01f, 1}, {4.5f, 1}}) {
        slider->SetValue(price);
        EXPECT_EQ(editor->PremiumValue(), premium) << price;
    }
}

TEST_F(EditTattooPriceScreenTest, ConfirmingAFreePriceStoresItAndTheTileShowsItAtOnce) {
    int shown = 0;
    int changed = 0;
    // Both events belong to the class and not to one editor, so they can be subscribed to before
    // the editor is opened.
    EditTattooPriceScreen::OnShow.Subscribe(this, [&] { ++shown; });
    EditTattooPriceScreen::OnChanged.Subscribe(this, [&] { ++changed; });
    TattooEntry& tile = Tile(900);
    EXPECT_EQ(Text(tile.object(), "Price"), "<sprite=0> 2.99");

    // The album is opened first so that the editor has a screen to cover and to give back, which
    // the end of this part checks.
    ui->ShopScreen->ShowAlbum();
    RunSeconds(0.3f);
    OpenFromTile(900);
    EXPECT_EQ(ui->Current(), static_cast<BaseUIScreen*>(editor)) << "the editor takes the overlay's place";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(EditorText("Product/Text/Market"), "MARKET PRICE <sprite=0>2.99");
    slider->SetValue(3.03f);
    // Two steps down from 3.03 reach 3.01, the highest price that is still free.
    editor->OnDecreaseClick();
    editor->OnDecreaseClick();
    ASSERT_FLOAT_EQ(editor->GetInputPrice(), 3.01f);
    editor->ConfirmPrice();
    EXPECT_EQ(UISound(), Sound("ui-notification"));
    EXPECT_EQ(Premium(), 10) << "nothing charged";
    EXPECT_EQ(changed, 1);
    EXPECT_FLOAT_EQ(Design(900).MyStorePrice(), 3.01f);
    // No frame has run since the confirm, so the tile must have been refreshed by the confirm
    // itself and not by opening the album again.
    EXPECT_EQ(Text(tile.object(), "Price"), "<sprite=0> 3.01");
    // The actions screen is current at once, while the editor may take until after the wait below
    // to disappear.
    EXPECT_EQ(ui->Current(), static_cast<BaseUIScreen*>(ui->ActionsScreen.get()));
    RunSeconds(0.3f);
    EXPECT_FALSE(editor->IsVisible());
    EXPECT_TRUE(ui->ShopScreen->IsVisible()) << "back on the album, where the tile shows the new price";

    // Leaving by the close button stores nothing.
    OpenFromTile(900);
    slider->SetValue(3.4f);
    // The slider was moved to 3.40, so the old 3.01 and the unchanged count show that moving it
    // alone neither stores nor announces anything.
    editor->Cancel();
    EXPECT_FLOAT_EQ(Design(900).MyStorePrice(), 3.01f);
    EXPECT_EQ(changed, 1);
}

TEST_F(EditTattooPriceScreenTest, AnUnpayableSurchargeOpensTheBankAndLeavesThePrice) {
    // Leaves 10 - 8 = 2 premium, one short of the 3 that a price of 4.02 costs.
    DataSaver::Instance->DecreasePremium(8);
    OpenFromTile(900);
    slider->SetValue(4.02f);
    ASSERT_EQ(editor->PremiumValue(), 3);
    editor->ConfirmPrice();
    EXPECT_EQ(UISound(), Sound("ui-wrong"));
    // Nothing is taken in part: the balance stays at 2. The price was never set, so it still reads
    // as the market price of 2.99.
    EXPECT_EQ(Premium(), 2);
    EXPECT_FLOAT_EQ(Design(900).MyStorePrice(), 2.99f);
    EXPECT_EQ(Text(Tile(900).object(), "Price"), "<sprite=0> 2.99");
    RunSeconds(0.3f);
    EXPECT_FALSE(editor->IsVisible());
    EXPECT_EQ(ui->Current(), static_cast<BaseUIScreen*>(ui->ActionsScreen.get()));
    EXPECT_TRUE(ui->ShopScreen->IsVisible());
    // The shop must come back with the bank's tab selected, not with the album from which the
    // editor was opened.
    EXPECT_EQ(ui->ShopScreen->MainToggles()->SelectedIndex(), ShopScreen::bankTab);
}

TEST_F(EditTattooPriceScreenTest, ALockedDesignNamesItsLicenceUntilItIsBoughtAndOnlyThenOffersAPriceChange) {
    LogCapture log;
    TattooEntry& locked = Tile(901);
    // The number shown is one higher than the licence's productId: licence 5 reads as 6.
    EXPECT_EQ(Text(locked.object(), "LockedInfo"), "Licence needed 6");
    EXPECT_TRUE(Part(locked.object(), "LockedInfo").IsActive());
    EXPECT_FALSE(Part(locked.object(), "ChangePrice").IsActive());
    EXPECT_TRUE(Part(locked.object(), "Locked").IsActive());
    // The button is hidden on a locked tile, but the handler is called directly here, so it has to
    // refuse by itself.
    locked.OnChangePriceClicked();
    EXPECT_NE(ui->Current(), static_cast<BaseUIScreen*>(editor)) << "a locked design's price is not for changing";

    TattooEntry& owned = Tile(900);
    EXPECT_FALSE(Part(owned.object(), "LockedInfo").IsActive());
    EXPECT_TRUE(Part(owned.object(), "ChangePrice").IsActive());

    // Bought while analytics submits, the licence is reported and its design's tile opens up.
    Service<AnalyticsSdk>().Initialize();
    // The licence costs $100, so this much pays for it whatever the new save starts with.
    DataSaver::Instance->IncreaseDollars(100);
    // Index 1 is licence 5, the second in the TattoosManager's list. A missing entry makes at()
    // throw.
    auto& licenceTile = dynamic_cast<LicenseStoreEntry&>(*ui->ShopScreen->TattoosLicenseStoreView->Entries().at(1));
    // For a licence this call completes the purchase at once, as the design is expected to be
    // unlocked on the next line with no checkout in between.
    licenceTile.AddToCart();
    EXPECT_TRUE(Design(901).IsUnlocked());
    // The reference to the tile was taken before the purchase, so the shop has to update that tile
    // in place; building a new one would leave this reference dangling.
    EXPECT_TRUE(Part(locked.object(), "ChangePrice").IsActive());
    EXPECT_FALSE(Part(locked.object(), "LockedInfo").IsActive());
    // The event's name ends in the licence's productId of 5, not in the 6 that the tile shows.
    EXPECT_THAT(Service<ServiceRecord>().TextsOf("analytics"), testing::Contains("design TATTOOS_LICENSE_BUY_5"));
}

}  // namespace
}  // namespace ink
