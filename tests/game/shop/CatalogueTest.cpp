/*
 * Checks the catalogue from its definitions to the money paid for an order: lookup by id,
 * licences, prices, premiums, sections, spawning and the cart. The first fixture boots a save and
 * then a small catalogue written in place, so that expected numbers can be worked out by hand. A
 * restart rebuilds both, which shows what really went through the save. The second fixture runs
 * over the game's own content and checks properties that hold for its pieces, such as unique ids,
 * boxes, icons and translated names. Products learn their licence only when the catalogue is first
 * listed, so tests about locking ask for the whole list first.
 */
#include <set>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/image/Texture.h"
#include "engine/text/Localization.h"
#include "game/checkout/Checkout.h"
#include "game/save/DataSaver.h"
#include "game/shop/Furniture.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/LicenseData.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/shop/SectionData.h"
#include "game/shop/ShopProduct.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;

/// A save and a catalogue of two licences. Both list a product with id 10; the later licence has the lower level.
class CatalogueTest : public WorldTest {
protected:
    // Starts the save before the manager, since the catalogue's locks and prices are read from the
    // loaded data. The licence list is pasted as JSON into the manager's component, and the
    // doubled braces are literal braces to fmt.
    void Boot(std::string_view licences = R"([
        { "type": "ProductLicenseData", "productId": 1, "requiredStoreLevel": 3, "licensedProducts": [
            { "type": "ProductData", "productId": 10, "productNameLocalizationKey": "FIRST_TEN" },
            { "type": "ProductData", "productId": 11, "unitPrice": 1.25, "marketPrice": 2 } ] },
        { "type": "ProductLicenseData", "productId": 2, "requiredStoreLevel": 1, "licensedProducts": [
            { "type": "ProductData", "productId": 10, "productNameLocalizationKey": "SECOND_TEN" },
            { "type": "ProductData", "productId": 12 } ] } ])") {
        spawned.clear();
        Spawn(R"({ "components": { "DataSaver": { "useCloudSave": false } } })");
        DataSaver::Instance->LoadData(false);
        Spawn(fmt::format(R"({{ "components": {{ "ProductManager": {{ "LicensedProducts": {} }} }} }})", licences));
    }
    // Comes back with the default catalogue, whatever list an earlier Boot was given. Definitions
    // are made anew, so tests fetch their products again afterwards instead of keeping references
    // across it.
    void Restart() {
        Reboot();
        Boot();
    }
    ProductManager& Manager() { return *ProductManager::Instance; }
    DataSaver& Save() { return *DataSaver::Instance; }
    // Dereferences the lookup, which is null for an unknown id, so use it only with ids the booted
    // catalogue lists.
    ProductData& Product(int id) { return *Manager().GetProductData(id); }
    /// A definition written in place.
    template <class T>
    T& Define(std::string_view json) {
        // The cast to a reference throws std::bad_cast when the JSON's type is not a T, so a
        // mistyped definition fails the test at once instead of yielding a null pointer.
        return dynamic_cast<T&>(Service<Content>().CreateAsset(ContentValue::Parse(json, "test")));
    }
};

TEST_F(CatalogueTest, TheFirstLicenceWinsAnIdButEveryListingIsInTheCatalogueWithItsOwnLicence) {
    Boot();
    EXPECT_EQ(Product(10).GetName(), "FIRST_TEN");
    EXPECT_EQ(Manager().GetProductData(99), nullptr);

    const auto& all = Manager().GetAllProducts();
    ASSERT_EQ(all.size(), 4u);
    std::vector<int> licenceOf;
    for (const ProductData* product : all) licenceOf.push_back(product->ProductLicense()->LicenseId());
    // Products are listed licence by licence in the order given, so the second product 10 keeps
    // its place and its own licence although a lookup by id can never return it.
    EXPECT_THAT(licenceOf, ElementsAre(1, 1, 2, 2));
    EXPECT_EQ(all[2]->GetName(), "SECOND_TEN");

    // By the licence's level, catalogue order among equals.
    std::vector<int> sorted;
    for (const ProductData* product : Manager().GetProductsSorted()) sorted.push_back(product->ProductId());
    // The second licence needs level 1 and the first level 3, so 10 and 12 come ahead of 10 and
    // 11. Within each licence the order is untouched.
    EXPECT_THAT(sorted, ElementsAre(10, 12, 10, 11));
}

TEST_F(CatalogueTest, AProductIsLockedUntilItsLicenceIsBoughtAndTheLicenceStaysBoughtAfterARestart) {
    Boot();
    // Called for its side effect: listing the catalogue links each product to its licence, and the
    // next line dereferences that link.
    Manager().GetAllProducts();
    ProductLicenseData& licence = *Product(11).ProductLicense();
    EXPECT_FALSE(Product(11).IsUnlocked());
    std::vector<int> announced;
    ProductManager::OnNewLicenseBought.Subscribe(
        this, [&](ProductLicenseData* bought) { announced.push_back(bought->LicenseId()); });

    licence.Unlock();
    // Unlocking a second time announces the licence again, but must not add its id to the save
    // twice.
    licence.Unlock();
    EXPECT_TRUE(Product(11).IsUnlocked());
    EXPECT_THAT(announced, ElementsAre(1, 1));
    EXPECT_EQ(std::ranges::count(Save().GetUnlockedLicenses(), 1), 1) << "the id is noted once";

    Restart();
    // The links are made afresh after a restart. Without this call both products would count as
    // unlocked and the check on product 12 would fail.
    Manager().GetAllProducts();
    EXPECT_TRUE(Product(11).IsUnlocked());
    EXPECT_FALSE(Product(12).IsUnlocked());
    // Before the catalogue links it, a product knows no licence and counts as unlocked.
    Restart();
    EXPECT_TRUE(Product(12).IsUnlocked());
}

TEST_F(CatalogueTest, AnUnsetPriceIsTheUnitPriceAndASetOneIsWrittenAtOnce) {
    Boot();
    EXPECT_EQ(Product(11).MyStorePrice(), 1.25f);
    Product(11).MyStorePrice(2.5f);
    Product(12).MyStorePrice(0.99f);  // exactly the unit price is still a price of its own
    Restart();
    EXPECT_EQ(Product(11).MyStorePrice(), 2.5f);
    // Read from the save itself, because MyStorePrice would answer 0.99 whether the price was
    // stored or merely fell back to the unit price.
    EXPECT_EQ(Save().GetProductPrice(12), 0.99f);
    // A price of 0 means unset, so setting it brings back the unit price of 1.25.
    Product(11).MyStorePrice(0);
    EXPECT_EQ(Product(11).MyStorePrice(), 1.25f);
}

TEST_F(CatalogueTest, PricesAtTheLimitsOfWhatCustomersPayAndWhatCostsPremium) {
    Boot();
    ProductData& product = Product(11);  // market price 2, factors by default
    // The default factor is one and a half times the market price: 2 gives 3. The limit of what
    // customers pay is a separate one, at twice the market price, and is itself excluded: 3.99
    // passes and 4 does not.
    EXPECT_FLOAT_EQ(product.MaxValue(), 3);
    product.MyStorePrice(3.99f);
    EXPECT_TRUE(product.HasAvailablePrice());
    product.MyStorePrice(4);
    EXPECT_FALSE(product.HasAvailablePrice()) << "twice the market price is too dear";

    struct Case {
        float marketPrice, price;
        int premium;
    };
    // Three cents over the market price already count as 1, and at a market price of 2 the premium
    // grows to 2 at a price of 3 and to 4 at 3.54. Each row builds its own definition, so no
    // stored shop price plays a part.
    for (const Case& c : {Case{2.99f, 3.5f, 1}, Case{2, 2.03f, 1}, Case{2, 3, 2}, Case{2, 3.54f, 4}}) {
        ProductData& priced =
            Define<ProductData>(fmt::format(R"({{ "type": "ProductData", "marketPrice": {} }})", c.marketPrice));
        EXPECT_EQ(priced.GetPremiumValue(c.price), c.premium) << c.marketPrice << " " << c.price;
    }
    // With the count factor at 2, the price of 3 is worth 4 instead of the 2 in the table above.
    // As 3 is also the MaxValue for this market price, the maximum premium is the same 4.
    ProductData& doubled =
        Define<ProductData>(R"({ "type": "ProductData", "marketPrice": 2, "premiumCountFactor": 2 })");
    EXPECT_EQ(doubled.GetPremiumValue(3), 4);
    EXPECT_EQ(doubled.MaxPremiumValue(), 4);
    // The two-argument form takes the market price from the call as well.
    EXPECT_EQ(doubled.GetPremiumValue(1.5f, 3.5f), 3);
}

TEST_F(CatalogueTest, FurnitureAndSectionsUnlockByStoreLevelAndBoughtSections) {
    Boot();
    auto& shelf = Define<FurnitureData>(R"({ "type": "FurnitureData", "RequiredStoreLevel": 1, "boxNumber": 1 })");
    // A licence link does not lock furniture.
    shelf.ProductLicense(Manager().LicensedProducts()[0]);
    std::vector<SectionData*> sections;
    for (int id = 0; id < 3; ++id) {
        sections.push_back(&Define<SectionData>(fmt::format(R"({{ "type": "SectionData", "sectionId": {} }})", id)));
    }
    EXPECT_FALSE(shelf.IsUnlocked());
    EXPECT_FALSE(sections[0]->IsAvailable()) << "below store level 5";
    // Raises the level five times, which passes both the shelf's requirement of 1 and the level 5
    // that sections wait for.
    for (int level = 0; level < 5; ++level) Save().IncreaseStoreLevel();
    EXPECT_TRUE(shelf.IsUnlocked());
    EXPECT_TRUE(sections[0]->IsAvailable());
    EXPECT_FALSE(sections[0]->IsUnlocked());
    // One enlargement unlocks section 0 and thereby makes section 1 available. Availability moves
    // along the row one section at a time, so section 2 stays closed even though the store level
    // is high enough.
    Save().IncreaseStoreEnlargements();
    EXPECT_TRUE(sections[0]->IsUnlocked());
    EXPECT_TRUE(sections[1]->IsAvailable());
    EXPECT_FALSE(sections[2]->IsAvailable()) << "section 2 waits for section 1";
    // Section ids start at 0 but the name shown to the player counts from 1.
    EXPECT_EQ(sections[0]->GetName(), Service<Localization>().Get("UI_SECTION") + " 1");
}

TEST_F(CatalogueTest, AProductWithoutAnItemTemplateSpawnsNothingAndTriesAgainNextTime) {
    Boot();
    LogCapture log;
    // The spawns that fail are reported in the log, so the capture is told to expect faults.
    log.ExpectFaults();
    content.Write("templates/products/plain.json", R"({ "name": "Not an item" })");
    // Two ways to fail: the first path has no template at all, the second has one without a
    // ShopProduct component. Both must give null instead of a half-made object.
    for (std::string_view path : {"products/nowhere", "products/plain"}) {
        auto& product =
            Define<ProductData>(fmt::format(R"({{ "type": "ProductData", "productPrefabName": "{}" }})", path));
        EXPECT_EQ(Manager().SpawnProduct(product), nullptr) << path;
    }
    auto& late = Define<ProductData>(R"({ "type": "ProductData", "productPrefabName": "products/late" })");
    EXPECT_EQ(Manager().SpawnProduct(late), nullptr);
    // The template appears only after the first attempt has failed, so the next spawn succeeds
    // only if the failure was not remembered.
    content.Write("templates/products/late.json", R"({ "components": { "ShopProduct": {} } })");
    ASSERT_NE(Manager().SpawnProduct(late), nullptr);
    EXPECT_EQ(Manager().SpawnProduct(late)->GetProductData(), &late);
}

TEST_F(CatalogueTest, TheCartIsPaidAtOnceAndItsLinesBecomeOrders) {
    Boot(R"([{ "type": "ProductLicenseData", "licensedProducts": [
        { "type": "ProductData", "productId": 1, "unitPrice": 0.99, "boxNumber": 12 },
        { "type": "ProductData", "productId": 2, "unitPrice": 0.99, "boxNumber": 12 },
        { "type": "ProductData", "productId": 3, "unitPrice": 100.01, "boxNumber": 1 } ] }])");
    EXPECT_FALSE(Manager().CanBuyCurrentCart()) << "no cart yet";
    // Takes away everything above 100, so the wallet holds 100 dollars whatever a new save starts
    // with.
    Save().DecreaseDollars(Save().GetDollars() - 100);
    std::vector<std::pair<int, int>> ordered;  // id and boxes
    StoreCart::NewOrder.Subscribe(this, [&](const std::vector<CartEntry>& lines) {
        for (const CartEntry& line : lines) ordered.emplace_back(line.ProductId(), line.Amount());
    });

    // The cart does not exist until this call, and asking whether it can be bought before then
    // simply answers no.
    Manager().InitCart();
    Manager().AddToCart(Product(3), 1);
    // One box of one piece costs 100.01, a cent more than the wallet holds.
    EXPECT_FALSE(Manager().CanBuyCurrentCart()) << "$100 do not pay $100.01";
    Manager().ClearCurrentCart();
    EXPECT_EQ(Manager().GetStoreCart()->GetProductsCount(), 0);

    // An amount of 0 still opens a line for product 1, and the later call adds to that line. This
    // is why product 1 is ordered first, with one box, although product 2 was the first with a
    // real amount.
    Manager().AddToCart(Product(1), 0);
    Manager().AddToCart(Product(2), 1);
    Manager().AddToCart(Product(1), 1);
    ASSERT_TRUE(Manager().CanBuyCurrentCart());
    Manager().BuyCurrentCart();
    // Each box costs 12 * 0.99 = 11.88, two boxes cost 23.76, and 100 - 23.76 leaves 76.24.
    EXPECT_NEAR(Save().GetDollars(), 76.24f, 0.001f);
    EXPECT_THAT(ordered, ElementsAre(std::pair{1, 1}, std::pair{2, 1}));
    // Two lines paid together count as a single order.
    EXPECT_EQ(Save().GetOrdersDone(), 1);
    EXPECT_EQ(Manager().GetStoreCart()->GetProductsCount(), 0) << "a new, empty cart";
}

TEST_F(CatalogueTest, ADefinitionThatCannotWorkIsRejectedWithItsFile) {
    Boot();
    for (std::string_view bad :
         {R"({ "type": "ProductData", "marketPrice": 0 })", R"({ "type": "ProductData", "unitPrice": -1 })",
          R"({ "type": "ProductLicenseData", "licensedProducts": [{ "type": "FurnitureData" }] })",
          R"({ "type": "SectionData", "sectionId": -1 })"}) {
        // Asking for the base type Asset lets a definition of any kind through the cast in Define,
        // so the exception has to come from the content checks.
        EXPECT_THROW(Define<Asset>(bad), ContentError) << bad;
    }
}

/// The game's own catalogue.
class GameCatalogueTest : public CatalogueTest {};

TEST_F(GameCatalogueTest, TheShopSellsThirtyProductsOfSixLicencesInEveryLayoutAndStorageKind) {
    Spawn(R"({ "components": { "DataSaver": { "useCloudSave": false } } })");
    DataSaver::Instance->LoadData(false);
    // The licences as the scene lists them.
    std::string licences;
    // Walks the main scene's children for the object named ProductManager and copies its licence
    // paths into a quoted, comma-separated list. The manager can then be spawned alone, without
    // the rest of the scene, and the test follows the scene when a licence is added there.
    for (const ContentValue& child : Service<Content>().ReadJson("scene/main").At("children").Items()) {
        if (const ContentValue* name = child.Find("name"); name && name->AsString() == "ProductManager") {
            for (const ContentValue& path :
                 child.At("components").At("ProductManager").At("LicensedProducts").Items()) {
                licences += (licences.empty() ? "\"" : ", \"") + path.AsString() + "\"";
            }
        }
    }
    // An empty list would leave the product loop nothing to check, so the test stops here if the
    // scene lookup found nothing.
    ASSERT_FALSE(licences.empty());
    Spawn(fmt::format(R"({{ "components": {{ "ProductManager": {{ "LicensedProducts": [{}] }} }} }})", licences));
    const auto& products = Manager().GetAllProducts();
    std::set<int> ids;
    std::set<ShelfPlacingType> layouts;
    std::set<StorageType> kinds;
    bool someCanBeTooDear = false;
    const Localization& texts = Service<Localization>();
    for (const ProductData* product : products) {
        SCOPED_TRACE(product->GetName());
        // insert reports false in second when the id is already in the set, which exposes a
        // duplicate and names the product through the trace.
        EXPECT_TRUE(ids.insert(product->ProductId()).second) << "ids are unique";
        layouts.insert(product->ShelfPlacingType());
        kinds.insert(product->StorageType());
        // Becomes true as soon as one product's MaxValue reaches its market price times its
        // affordable factor, and stays true for the rest of the loop.
        someCanBeTooDear |= !(product->MaxValue() < product->AffordableFactor() * product->MarketPrice());
        EXPECT_LT(product->UnitPrice(), product->MarketPrice()) << "a product sells at a profit";
        EXPECT_NE(product->CardboxPrefab(), nullptr) << "it is delivered in a box";
        // The catalogue hands out const pointers while SpawnProduct takes a mutable definition,
        // hence the cast.
        ShopProduct* item = Manager().SpawnProduct(*const_cast<ProductData*>(product));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetProductData(), product);
        EXPECT_NE(item->Collider(), nullptr);
        ASSERT_NE(product->ProductSprite(), nullptr);
        EXPECT_TRUE(product->ProductSprite()->Icon()) << "icons are drawn from the models";
        for (const char* language : {"en", "de"}) EXPECT_TRUE(texts.TableOf(language).contains(product->GetName()));
        // Products with no storage kind are left out, as they have no place for a label to name.
        if (product->StorageType() != StorageType::None) {
            EXPECT_FALSE(product->GetDestinationLabel().empty());
        }
    }
    // The number of products may grow, so it has only a lower bound. Licences, layouts and storage
    // kinds are exact, and adding one means updating the number here.
    EXPECT_GE(ids.size(), 30u);
    EXPECT_EQ(Manager().LicensedProducts().size(), 6u);
    EXPECT_EQ(layouts.size(), 9u);
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_TRUE(someCanBeTooDear);
    EXPECT_TRUE(Manager().LicensedProducts()[0]->IsUnlocked()) << "a new game owns the first licence";
    EXPECT_FALSE(Manager().LicensedProducts()[1]->IsUnlocked());
}

TEST_F(GameCatalogueTest, ThereIsFurnitureForEveryStorageKindAndEachComesInOneBox) {
    Spawn(R"({ "components": { "DataSaver": { "useCloudSave": false } } })");
    DataSaver::Instance->LoadData(false);
    std::set<StorageType> kinds;
    const Localization& texts = Service<Localization>();
    // Goes through the files in the folder, so a new piece of furniture is checked without being
    // named here.
    for (const std::string& path : Service<Content>().List("data/furniture", ".json")) {
        SCOPED_TRACE(path);
        const auto& furniture = Load<FurnitureData>(path);
        kinds.insert(furniture.StorageType());
        EXPECT_EQ(furniture.AmountInBox(), 1);
        EXPECT_NE(furniture.CardboxPrefab(), nullptr) << "delivered, and packed again, in a furniture box";
        EXPECT_TRUE(texts.TableOf("de").contains(furniture.GetName()));
        ASSERT_NE(furniture.ProductSprite(), nullptr);
        EXPECT_TRUE(furniture.ProductSprite()->Icon());
    }
    // The tattoo chair stores nothing.
    EXPECT_EQ(kinds, (std::set{StorageType::Shelf, StorageType::None, StorageType::CoffeeRobot, StorageType::Fridge,
                               StorageType::ParkingMachine}));
    for (const std::string& path : Service<Content>().List("data/decorations", ".json")) {
        EXPECT_NE(Load<FurnitureData>(path).CardboxPrefab(), nullptr) << path;
    }
}

TEST_F(GameCatalogueTest, DecorationsShareTheFurnituresIdsComeOneToABoxAndStandOnEveryKindOfPlace) {
    Spawn(R"({ "components": { "DataSaver": { "useCloudSave": false } } })");
    DataSaver::Instance->LoadData(false);
    // A box, an order or a stock record names a piece by its id alone, so no two pieces of either kind share one.
    std::set<int> ids;
    for (const std::string& path : Service<Content>().List("data/furniture", ".json")) {
        EXPECT_TRUE(ids.insert(Load<FurnitureData>(path).ProductId()).second) << path;
    }
    std::set<std::string> places;
    int decorations = 0;
    for (const std::string& path : Service<Content>().List("data/decorations", ".json")) {
        SCOPED_TRACE(path);
        const auto& decoration = Load<FurnitureData>(path);
        ++decorations;
        EXPECT_TRUE(ids.insert(decoration.ProductId()).second) << "an id that furniture or another decoration has";
        EXPECT_EQ(decoration.AmountInBox(), 1);
        ASSERT_NE(decoration.ProductPrefab(), nullptr);
        // The allowed places belong to the Furniture component and not to the definition, so the
        // prefab has to be instantiated to read them.
        const Furniture* piece = Instantiate(*decoration.ProductPrefab()).GetComponent<Furniture>();
        ASSERT_NE(piece, nullptr);
        const LayerMask mask = piece->AllowedPlacing();
        // Only three masks are compared, and whatever else a piece allows is counted as floor. A
        // new kind of place therefore needs its own branch, or it would pass unnoticed as floor.
        places.insert(mask == Furniture::WallMask          ? "wall"
                      : mask == Furniture::FlatSurfaceMask ? "table"
                      : mask == Furniture::CeilingMask     ? "ceiling"
                                                           : "floor");
    }
    EXPECT_GE(decorations, 12);
    EXPECT_EQ(places, (std::set<std::string>{"ceiling", "floor", "table", "wall"}));
}

}  // namespace
}  // namespace ink
