/*
 * Drives the shop computer through its own classes: the tests open the screen by the game manager
 * or the screen itself, call the methods of tiles and rows, and compare the drawn texts with the
 * save, the cart and the catalogue. Money, store level and tutorial step live in the save, the
 * cart is reached through the product manager, and a tile holds the amount chosen on it. Boot
 * comes first, as it sets `shop`; the section test boots a scene of its own instead and sets
 * `shop` itself.
 */
#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Group.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/View.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/save/DataSaver.h"
#include "game/shop/Environment.h"
#include "game/shop/LicenseData.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/shop/BankOfferElement.h"
#include "game/ui/shop/BuyableListView.h"
#include "game/ui/shop/CartControll.h"
#include "game/ui/shop/SectionBuyEntry.h"
#include "game/ui/shop/ShopScreen.h"
#include "game/ui/shop/StoreEntries.h"
#include "game/ui/shop/StoreView.h"
#include "support/GameBootTest.h"

namespace ink {
namespace {

/// The game's screens and catalogue on a fresh save, with the shop computer's lists filled as at start.
class ShopScreenTest : public GameBootTest {
protected:
    // Points the game manager at the UI object by an override, since the tests reach the shop
    // through it. The order of the three licences counts: index 1 is the one that tests take as
    // still locked.
    void Boot() {
        BootGame(R"({ "template": "test/game-boot",
            "overrides": { "GameManager": { "components": { "GameManager": { "mainUIManager": "UI" } } } },
            "children": [
              { "name": "ProductManager", "components": { "ProductManager": { "LicensedProducts": [
                "data/licenses/basics", "data/licenses/drinks", "data/licenses/snacks"] } } },
              { "name": "UI", "template": "screens/ui" } ] })");
        shop = GameManager::Instance->mainUIManager->ShopScreen.get();
        ASSERT_NE(shop, nullptr);
    }

    // Finds the tile by its product's id; licences answer to the same id, which lets LicenceTile
    // use it too. It throws when no entry matches, and the cast to a reference throws
    // std::bad_cast when the entry has another type, so a returned tile can be used unchecked.
    template <class Entry>
    Entry& TileOf(StoreView& view, int productId) {
        for (BaseProductEntry* entry : view.Entries()) {
            if (entry->CurrentProduct()->ProductId() == productId) return dynamic_cast<Entry&>(*entry);
        }
        throw std::runtime_error("no tile for that id");
    }
    LicenseStoreEntry& LicenceTile(int index) {
        const LicenseData& licence = *ProductManager::Instance->LicensedProducts().at(index);
        return TileOf<LicenseStoreEntry>(*shop->LicenseStoreView, licence.LicenseId());
    }
    // `path` is compared with single object names and not split at slashes, so pass the label's
    // plain name.
    static std::string Text(SceneObject& tile, const std::string& path) {
        return FindObject(tile, path)->GetComponent<Label>()->Text();
    }
    /// The nearest object of that name below the root.
    static SceneObject* FindObject(SceneObject& root, const std::string& name) {
        // Direct children are compared before any subtree is entered, so a match right below the
        // root wins over a deeper one with the same name. The root itself is not compared.
        for (Transform* child : root.transform().Children()) {
            if (child->object().Name() == name) return &child->object();
        }
        for (Transform* child : root.transform().Children()) {
            if (SceneObject* found = FindObject(child->object(), name)) return found;
        }
        return nullptr;
    }
    /// The buy button of a row is drawn faded while what it sells cannot be bought yet.
    static bool BuyFaded(SceneObject& row) {
        // A button without a Group counts as not faded, just as one with full alpha does.
        const Group* group = FindObject(row, "BuyButton")->GetComponent<Group>();
        return group && group->alpha < 1;
    }
    DataSaver& Save() { return *DataSaver::Instance; }

    ShopScreen* shop = nullptr;
};

TEST_F(ShopScreenTest, TheComputerOpensOnTheTabThatFitsTheTutorialStep) {
    Boot();
    struct Case {
        int step;
        int mainTab;
        int shopPage;  // -1: not looked at
    };
    // Steps must rise from case to case, because the loop below can just raise the tutorial step:
    // going from 1 to 5 works, while a later case with step 0 would still run at 5.
    for (const Case c :
         {Case{0, ShopScreen::bankTab, -1}, Case{1, ShopScreen::shopTab, 1}, Case{5, ShopScreen::shopTab, 0}}) {
        SCOPED_TRACE(c.step);
        while (Save().GetTutorialStep() < c.step) Save().IncreaseTutorialStep();
        GameManager::Instance->OpenComputer();
        RunSeconds(0.3f);
        EXPECT_TRUE(shop->IsVisible());
        EXPECT_EQ(shop->MainToggles()->SelectedIndex(), c.mainTab);
        if (c.shopPage >= 0) {
            EXPECT_EQ(shop->ShopToggles()->SelectedIndex(), c.shopPage);
        }
        EXPECT_TRUE(shop->HidesOnlyItself()) << "shown by a tab operation";
        shop->Close();
        RunSeconds(0.3f);
        EXPECT_FALSE(shop->IsVisible());
    }
}

TEST_F(ShopScreenTest, TheGameManagersButtonsOpenTheComputerOnTheirTabs) {
    Boot();
    struct Case {
        const char* name;
        // A member function pointer lets one loop try several buttons. The call needs the brackets
        // round `->*`, as the call operator binds tighter.
        void (GameManager::*open)();
        int mainTab;
        int managementPage;  // -1: not looked at
    };
    const Case cases[] = {
        {"album", &GameManager::ShowAlbum, ShopScreen::albumTab, -1},
        {"tattoos", &GameManager::ShowTattoos, ShopScreen::albumTab, 0},
        {"shop, on a new game's first step", &GameManager::ShowShop, ShopScreen::bankTab, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the screen on a management page that no case expects, so the tab found later was
        // chosen by the call under test. For the tattoos, page 2 has to become 0.
        shop->ShowManagement(2);
        shop->Close();
        RunSeconds(0.4f);
        (GameManager::Instance->*c.open)();
        RunSeconds(0.4f);
        EXPECT_TRUE(shop->IsVisible());
        EXPECT_EQ(shop->MainToggles()->SelectedIndex(), c.mainTab);
        if (c.managementPage >= 0) {
            EXPECT_EQ(shop->ManagementToggles()->SelectedIndex(), c.managementPage);
        }
    }
}

TEST_F(ShopScreenTest, SwitchingTabsOnAnOpenScreenKeepsItsGridsAndItsWayOut) {
    Boot();
    GameManager::Instance->mainUIManager->ShowComputerScreen();
    RunSeconds(0.3f);
    shop->Show();  // as the overlay's button does: closing returns to the game
    ProductData& product = *ProductManager::Instance->GetAllProducts().front();
    BaseProductEntry& tile = TileOf<BaseProductEntry>(*shop->ProductStoreView, product.ProductId());
    // Moves the amount from 1 to 2, away from what a tile starts with, so the last check can tell
    // an untouched grid from a refilled one.
    tile.OnPlus();
    shop->ShowManagement(1);
    RunSeconds(0.3f);
    EXPECT_EQ(shop->MainToggles()->SelectedIndex(), ShopScreen::managementTab);
    EXPECT_EQ(shop->ManagementToggles()->SelectedIndex(), 1);
    // Opened by a tab operation the screen would hide just itself, as the tutorial test shows;
    // here the earlier Show still decides, although ShowManagement came after it.
    EXPECT_FALSE(shop->HidesOnlyItself());
    EXPECT_EQ(tile.CurrentAmountValue(), 2) << "the grids were not refreshed";
}

TEST_F(ShopScreenTest, ATileCountsBoxesDownToNonePricesWholeBoxesAndFillsTheCart) {
    Boot();
    ProductData& product = *ProductManager::Instance->GetAllProducts().front();
    ASSERT_TRUE(product.IsUnlocked());
    auto& tile = TileOf<BaseProductEntry>(*shop->ProductStoreView, product.ProductId());
    SceneObject& object = tile.object();
    EXPECT_EQ(Text(object, "Amount"), "1");
    EXPECT_EQ(Text(object, "Total"), BaseProductEntry::DollarText(product.GetBoxPrice()));
    // Starting at 1, the first call reaches 0 and the second changes nothing. Three calls of
    // OnPlus then give 3, which shows that the surplus minus was not remembered.
    tile.OnMinus();
    tile.OnMinus();
    EXPECT_EQ(Text(object, "Amount"), "0") << "never below none";
    EXPECT_EQ(Text(object, "Total"), "<sprite=0> 0");
    tile.OnPlus();
    tile.OnPlus();
    tile.OnPlus();
    EXPECT_EQ(Text(object, "Total"), BaseProductEntry::DollarText(product.GetBoxPrice() * 3));

    // Into the cart, twice onto one line; opening the screen again starts an empty cart.
    shop->Show();
    // Each call adds the 3 boxes chosen on the tile, so the one line for this product ends at 6.
    tile.AddToCart();
    tile.AddToCart();
    StoreCart* cart = ProductManager::Instance->GetStoreCart();
    ASSERT_NE(cart, nullptr);
    ASSERT_EQ(cart->entries.size(), 1u);
    EXPECT_EQ(cart->GetProductsCount(), 6);
    EXPECT_EQ(tile.CurrentAmountValue(), 3) << "the chosen amount stays on the tile";
    shop->Close();
    shop->Show();
    EXPECT_EQ(ProductManager::Instance->GetStoreCart()->GetProductsCount(), 0);

    // A locked product is not ordered, whatever its buttons show.
    const ProductLicenseData& licence = *ProductManager::Instance->LicensedProducts().at(1);
    auto& locked = TileOf<BaseProductEntry>(*shop->ProductStoreView, licence.LicensedProducts().front()->ProductId());
    // Makes sure that the refusal below has its reason in the lock; the cart was empty just
    // before, so a box in it would come from this call.
    ASSERT_FALSE(locked.CurrentProduct()->IsUnlocked());
    locked.AddToCart();
    EXPECT_EQ(ProductManager::Instance->GetStoreCart()->GetProductsCount(), 0);
}

TEST_F(ShopScreenTest, TheCartWidgetFollowsTheCartAndBuyingClosesTheScreen) {
    Boot();
    GameManager::Instance->mainUIManager->ShowComputerScreen();
    RunSeconds(0.3f);
    SceneObject& screen = shop->object();
    ProductData& product = *ProductManager::Instance->GetAllProducts().front();
    auto& tile = TileOf<BaseProductEntry>(*shop->ProductStoreView, product.ProductId());
    // Compares the widget's two labels in one go. The price is formatted with two decimals, so an
    // empty cart reads `<sprite=0>0.00`.
    const auto shows = [&](const std::string& boxes, float price) {
        EXPECT_EQ(Text(screen, "CartAmount"), boxes);
        EXPECT_EQ(Text(screen, "CartPrice"), fmt::format("<sprite=0>{:.2f}", price));
    };
    shows("0", 0);
    // One OnPlus makes 2 boxes, and adding them twice gives the 4 expected next.
    tile.OnPlus();
    tile.AddToCart();
    tile.AddToCart();
    shows("4", product.GetBoxPrice() * 4);
    auto& cart = *FindObject(screen, "Cart")->GetComponent<CartControll>();
    cart.Clear();
    shows("0", 0);
    tile.AddToCart();
    shop->Close();
    shop->Show();
    shows("0", 0);

    // Buying pays, leaves the computer and shows the next cart empty.
    tile.AddToCart();
    // Read right before buying, when the cart holds one add of 2 boxes; the tile's amount has
    // lasted through clearing and reopening.
    const float before = Save().GetDollars();
    cart.Buy();
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Save().GetDollars(), before - product.GetBoxPrice() * 2);
    EXPECT_FALSE(shop->IsVisible());
    shows("0", 0);
}

TEST_F(ShopScreenTest, ALicenceSellsOnceAndOnlyWithItsLevelAndItsPrice) {
    Boot();
    LicenseStoreEntry& tile = LicenceTile(1);
    auto& licence = dynamic_cast<ProductLicenseData&>(*tile.CurrentProduct());
    ASSERT_FALSE(licence.IsUnlocked());
    ASSERT_GT(licence.RequiredStoreLevel(), 0);
    auto* locked = dynamic_cast<ProductData*>(licence.LicensedProducts().front());
    auto& productTile = TileOf<ProductEntry>(*shop->ProductStoreView, locked->ProductId());
    EXPECT_TRUE(FindObject(productTile.object(), "Locked")->IsActiveSelf());
    // A tile of another licence keeps the boxes chosen on it through the purchase.
    auto& otherTile =
        TileOf<ProductEntry>(*shop->ProductStoreView, ProductManager::Instance->GetAllProducts().front()->ProductId());
    otherTile.OnPlus();

    // Neither the money nor the level: refused; the money but not the level: refused.
    const float start = Save().GetDollars();
    // Brings the balance to twice the price. One purchase leaves enough for another, so the
    // refusal at the end comes from ownership and not from lack of money.
    Save().IncreaseDollars(licence.UnitPrice() * 2 - start);
    const float rich = Save().GetDollars();
    // Tries each level below the required one and raises the level at the end of a round. With a
    // required level of 2, the sale is refused at 0 and 1, and the loop ends on 2, where it goes
    // through.
    for (int level = 0; level < licence.RequiredStoreLevel(); ++level) {
        EXPECT_TRUE(BuyFaded(tile.object())) << "at level " << level;
        tile.AddToCart();
        EXPECT_FALSE(licence.IsUnlocked());
        EXPECT_EQ(Save().GetDollars(), rich);
        GameManager::Instance->HackStoreLevel();
    }
    EXPECT_FALSE(BuyFaded(tile.object()));
    tile.AddToCart();
    EXPECT_TRUE(licence.IsUnlocked());
    EXPECT_FLOAT_EQ(Save().GetDollars(), rich - licence.UnitPrice());
    EXPECT_FALSE(FindObject(tile.object(), "BuyButton")->IsActiveSelf());
    EXPECT_TRUE(FindObject(tile.object(), "Owned")->IsActiveSelf());
    EXPECT_FALSE(FindObject(productTile.object(), "Locked")->IsActiveSelf()) << "its products unlock in the grid";
    EXPECT_EQ(otherTile.CurrentAmountValue(), 2);

    tile.AddToCart();
    EXPECT_FLOAT_EQ(Save().GetDollars(), rich - licence.UnitPrice()) << "an owned licence is not sold again";
}

TEST_F(ShopScreenTest, ASectionSellsOnceAndOnlyInTurnAndWithItsLevel) {
    // Does not use Boot, as the rows need an Environment with a Store and its sections. For that
    // reason `shop` is set by hand below.
    BootGame(R"({ "template": "test/game-boot",
        "overrides": { "GameManager": { "components": { "GameManager": { "mainUIManager": "UI" } } } },
        "children": [
          { "name": "Environment", "components": { "Environment": { "Store": "Store" } },
            "children": [ { "name": "Store", "components": { "Store": {
              "AllSections": ["data/sections/section-1", "data/sections/section-2"] } } } ] },
          { "name": "UI", "template": "screens/ui" } ] })");
    shop = GameManager::Instance->mainUIManager->ShopScreen.get();
    const auto& rows = shop->SectionsView->Rows();
    ASSERT_EQ(rows.size(), 2u);
    auto& first = dynamic_cast<SectionBuyEntry&>(*rows[0]);
    auto& second = dynamic_cast<SectionBuyEntry&>(*rows[1]);
    // Pays for the first section from the start, so its refusal below comes from the level and not
    // from the price.
    Save().IncreaseDollars(10000);
    const float rich = Save().GetDollars();

    // Below its level, and the second before the first: ignored, and their buttons drawn faded meanwhile.
    EXPECT_TRUE(BuyFaded(first.object()));
    first.BuySection();
    while (Save().GetStoreLevel() < 9) GameManager::Instance->HackStoreLevel();
    // Level 9 suffices for both sections: the second button is still faded here and clears as soon
    // as the first section is bought.
    EXPECT_FALSE(BuyFaded(first.object()));
    EXPECT_TRUE(BuyFaded(second.object())) << "the first section is not bought yet";
    second.BuySection();
    EXPECT_EQ(Save().GetStoreEnlargements(), 0);
    EXPECT_FLOAT_EQ(Save().GetDollars(), rich);

    first.BuySection();
    EXPECT_EQ(Save().GetStoreEnlargements(), 1);
    EXPECT_FALSE(BuyFaded(second.object()));
    const float bought = Save().GetDollars();
    EXPECT_LT(bought, rich);
    first.BuySection();
    EXPECT_EQ(Save().GetStoreEnlargements(), 1) << "an owned section is not sold again";
    EXPECT_FLOAT_EQ(Save().GetDollars(), bought);
}

TEST_F(ShopScreenTest, ATileNamesItsProductReadablyAndGreysTheNameOnlyWhileLocked) {
    Boot();
    // Relative luminance and the contrast of two colours, as the readability rule for text measures them.
    const auto luminance = [](Color c) {
        // Undoes the sRGB curve for one channel: a plain division near black, a power curve above,
        // joined at 0.04045. Weighing the raw values would misjudge dark colours.
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    // White has luminance 1, hence the 1.05 on top. Black gives 1.05 / 0.05 = 21, and the 4.5
    // asked for below allows a luminance of about 0.183 at most.
    const auto contrastOnWhite = [&](Color c) { return 1.05f / (luminance(c) + 0.05f); };
    const auto name = [&](ProductEntry& tile) { return FindObject(tile.object(), "Name")->GetComponent<Label>(); };

    auto& open =
        TileOf<ProductEntry>(*shop->ProductStoreView, ProductManager::Instance->GetAllProducts().front()->ProductId());
    ASSERT_TRUE(open.CurrentProduct()->IsUnlocked());
    EXPECT_FALSE(name(open)->Text().empty());
    EXPECT_GE(contrastOnWhite(name(open)->GetColor()), 4.5f) << "the name stands out on the white tile";

    auto& licence = dynamic_cast<ProductLicenseData&>(*LicenceTile(1).CurrentProduct());
    auto& locked = TileOf<ProductEntry>(*shop->ProductStoreView,
                                        dynamic_cast<ProductData*>(licence.LicensedProducts().front())->ProductId());
    EXPECT_FALSE(name(locked)->Text().empty());
    EXPECT_NE(name(locked)->GetColor(), name(open)->GetColor()) << "greyed while locked";
    // Unlocks through the manager, without price or level, because just the tile's reaction
    // matters here.
    ProductManager::Instance->UnlockLicense(licence);
    EXPECT_EQ(name(locked)->GetColor(), name(open)->GetColor()) << "back to the tile's ink, not tinted twice";
}

// The bank's two video tiles: the currency and amount each pays, and "free" in the language chosen meanwhile.
TEST_F(ShopScreenTest, TheBankOffersTenDollarsAndTenDiamondsForAVideoInThePlayersLanguage) {
    // A tile's price badge and its button each hold one label.
    const auto WatchText = [](SceneObject& tile) { return Text(*FindObject(tile, "Watch"), "Label"); };
    Boot();
    shop->ShowBank();
    RunSeconds(0.5f);
    SceneObject& dollars = *FindObject(shop->object(), "BankDollars");
    SceneObject& premium = *FindObject(shop->object(), "BankPremium");
    const auto& dollarOffer = *dollars.GetComponent<BankCurrencyOfferElement>();
    const auto& premiumOffer = *premium.GetComponent<BankCurrencyOfferElement>();
    EXPECT_EQ(dollarOffer.GetVideoType(), RewardedType::ADDITIONAL_DOLLARS_10);
    EXPECT_EQ(premiumOffer.GetVideoType(), RewardedType::ADDITIONAL_PREMIUM_10);
    EXPECT_EQ(dollarOffer.GetAdditionalAmount(), 10);
    EXPECT_EQ(premiumOffer.GetAdditionalAmount(), 10);
    EXPECT_EQ(Text(dollars, "Amount"), "<sprite index=0> 10");
    EXPECT_EQ(Text(premium, "Amount"), "<sprite index=1> 10");
    // Price and Watch both hold an object named Label, so the lookup goes through the parent
    // first; searching the tile for Label would find whichever comes first.
    EXPECT_EQ(Text(*FindObject(premium, "Price"), "Label"), "FREE");
    EXPECT_EQ(WatchText(premium), "Watch video");

    // The bank stays open during the change; the two frames give the labels time to take the new
    // texts before they are read.
    LocalizationManager::SelectLocale("de");
    RunFrames(2);
    EXPECT_EQ(Text(*FindObject(dollars, "Price"), "Label"), "GRATIS");
    EXPECT_EQ(Text(*FindObject(premium, "Price"), "Label"), "GRATIS");
    EXPECT_EQ(WatchText(premium), "Video ansehen");
}

}  // namespace
}  // namespace ink
