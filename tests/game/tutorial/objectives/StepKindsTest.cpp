/*
 * Runs the event-driven tutorial steps one after another in a single booted game, and checks the
 * tutorial arrow over a price tag against the geometry of the shelf. Each table entry pairs a step
 * with a near miss and with the event that completes it. The entries' order is the order of the
 * tutorial, and all of them share one world and one save, so licences bought, bins placed and
 * furniture spawned by one entry are still there for the later ones. Progress is read from the
 * saved step index, which must stay put after the near miss and rise by one after the right event.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "StepsTest.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/hotel/RoomPriceLabel.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractionSystem.h"
#include "game/services/StoreService.h"
#include "game/services/StoreServicesManager.h"
#include "game/shop/CartEntry.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/Furniture.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/LicenseData.h"
#include "game/shop/PriceLabel.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/shop/Shelf.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/tattoo/TattooingManager.h"
#include "game/tattoo/TattoosLicenseData.h"
#include "game/tattoo/TattoosManager.h"
#include "game/tattoo/screens/EditTattooPriceScreen.h"
#include "game/tutorial/objectives/InteractObjective.h"
#include "game/ui/hotel/EditRoomPriceScreen.h"
#include "playtest/HotelCommands.h"

namespace ink {
namespace {

/// Things for the steps to point at and to click: two bins, a parent with a bin, an empty parent, and a canvas with
/// buttons and tabs.
constexpr std::string_view props = R"({ "name": "Props", "children": [
  { "name": "Target", "template": "templates/shop/trash-bin", "position": [2, 0, 3] },
  { "name": "Other Target", "template": "templates/shop/trash-bin", "position": [-2, 0, 3] },
  { "name": "Bins", "position": [0, 0, 5],
    "children": [ { "name": "Bin In Bins", "template": "templates/shop/trash-bin" } ] },
  { "name": "Drop Place", "position": [0, 0, 6] },
  { "name": "Panel", "components": { "Widget": { "size": [400, 400] }, "Canvas": {} }, "children": [
    { "name": "Ok Button", "components": { "Widget": { "size": [80, 40] }, "Button": {} } },
    { "name": "Other Button", "components": { "Widget": { "size": [80, 40] }, "Button": {} } },
    { "name": "Named", "components": { "Widget": { "size": [300, 40] } }, "children": [
      { "name": "AddToCartButton 1", "components": { "Widget": { "size": [80, 40] }, "Button": {} } },
      { "name": "AddToCartButton 2", "components": { "Widget": { "size": [80, 40] }, "Button": {} } },
      { "name": "Remove Button", "components": { "Widget": { "size": [80, 40] }, "Button": {} } } ] },
    { "name": "Tabs", "components": { "Widget": { "size": [300, 40] }, "ToggleGroup": {} }, "children": [
      { "name": "Tab A", "components": { "Widget": { "size": [80, 40] }, "Toggle": { "isOn": true } } },
      { "name": "Tab B", "components": { "Widget": { "size": [80, 40] }, "Toggle": {} } },
      { "name": "Tab C", "components": { "Widget": { "size": [80, 40] }, "Toggle": {} } } ] } ] } ] })";

/// Each event-driven kind as a step of one tutorial, with something that must leave it waiting and then the game
/// event or action that completes it.
struct Case {
    // Name, kind and extra JSON fields of the step. The name also labels the failures of this
    // entry.
    StepEntry step;
    // A near miss, chosen as close to the right event as the kind allows: the same event with
    // another room, piece or button, or a neighbouring event.
    std::function<void()> wrong;
    std::function<void()> right;
    /// The pointers that it shows while current.
    size_t arrows = 0;
    // Whether the pointing hand of the interface is shown, as it is for the steps about buttons
    // and tabs.
    bool hand = false;
};

// Shortcuts for the table's lambdas. They look objects up by name or through the managers at each
// call, so they work only once Boot has built the game.
class StepKindsTest : public StepsTest {
protected:
    // Both the lookup and the component are dereferenced unchecked, so the name must be that of a
    // tappable object below Props.
    static Interactable& Tappable(std::string_view name) {
        return *FindObject(fmt::format("Props/{}", name))->GetComponent<Interactable>();
    }
    // Calls the interaction directly, so neither the player's distance nor the line of sight plays
    // a part.
    static void Tap(std::string_view name) { Tappable(name).OnInteraction(*InteractionSystem::Instance); }
    static void Click(std::string_view name) {
        FindObject(fmt::format("Panel/{}", name))->GetComponent<Button>()->Click();
    }
    // The path starts at Tabs, not at Props or Panel as for the other helpers.
    static Toggle& Tab(std::string_view name) {
        return *FindObject(fmt::format("Tabs/{}", name))->GetComponent<Toggle>();
    }
    // Goes through the pointer handler like a real click, whereas SetOn changes the tab as the
    // game itself would. The tab step must tell the two apart.
    static void ClickTab(std::string_view name) { Tab(name).OnPointerClick(PointerEvent{}); }
    /// A piece of the definition at `path`, standing far off in the street.
    Furniture& Piece(const std::string& path) {
        FurnitureData& data = Load<FurnitureData>(path);
        Furniture& piece = Instantiate<Furniture>(*data.ProductPrefab());
        piece.transform().SetPosition({30, 0, -30});
        // The instance is given its definition before any event carries it, because the steps are
        // to tell a shelf from a fridge or a plant. The pieces are not removed afterwards, so they
        // pile up at the same spot during the test.
        piece.SetFurnitureData(&data);
        return piece;
    }
    // Raises the event of a new order with one line of one item. No cart is filled and nothing is
    // paid, so only the listeners of NewOrder react.
    static void Order(const std::string& path) {
        const std::vector<CartEntry> lines{CartEntry(Load<GeneralProduct>(path), 1)};
        StoreCart::NewOrder.Raise(lines);
    }
    /// A licence of the shop's catalogue that is not owned yet.
    static ProductLicenseData& NewProductLicense() {
        // Gives the first licence not yet unlocked, so each purchase moves the next call on to
        // another one. The table and the check after it buy five product licences in all, and the
        // fresh save must leave at least that many.
        for (ProductLicenseData* license : ProductManager::Instance->LicensedProducts()) {
            if (!license->IsUnlocked()) return *license;
        }
        // Stops the test with a clear reason when the catalogue runs out, rather than unlocking an
        // owned licence again.
        throw std::runtime_error("every product licence is owned");
    }
    static TattoosLicenseData& NewTattooLicense() {
        // Works like the search for product licences. The table needs three of these: two as near
        // misses and one as the right event.
        for (TattoosLicenseData* license : TattoosManager::Instance->LicensedTattoos()) {
            if (!license->IsUnlocked()) return *license;
        }
        throw std::runtime_error("every tattoo licence is owned");
    }
    static HotelRoom& Room(int id) { return *HotelRoomsManager::Instance->FindRoom(id); }
};

TEST_F(StepKindsTest, EachKindCompletesOnItsEventAndNotOnAnotherAndTakesItsPointersAway) {
    // Filled in only after Boot. The table has to exist before that, since the steps are taken
    // from it, so the lambda captures this pointer by reference and reads it when it runs.
    Cupboard* cupboard = nullptr;
    // Nothing in the lambdas runs while the table is built, which lets them name managers that do
    // not exist yet. A new entry can go anywhere as long as its near miss and its event do not
    // rely on what an earlier entry left behind. Furniture ids are used as in the definitions: the
    // fridge completes the step for id 2, so in the step for 101 or 2 the plant has to count
    // through 101.
    const std::vector<Case> cases{
        {{"AcceptEditRoomPrice", "AcceptEditRoomPrice", ""},
         [] { EditTattooPriceScreen::OnChanged.Raise(); },
         [] { EditRoomPriceScreen::OnConfirmPrice.Raise(); }},
        {{"BuyConcreteLicense", "BuyConcreteLicenseObjective", ""},
         [] { TattoosManager::Instance->UnlockLicense(NewTattooLicense()); },
         [] { ProductManager::Instance->UnlockLicense(NewProductLicense()); }},
        {{"BuyDecoration", "BuyDecorationFurniture", ""},
         [] { Order("data/products/can"); },
         [] { Order("data/decorations/plant"); }},
        {{"BuyHotelUpgrade", "BuyHotelUpgrade", ""},
         [] { HotelRoomsManager::ReceptionSizeChanged.Raise(); },
         [] { HotelRoomsManager::HotelUpgradeBought.Raise(); }},
        {{"BuyService", "BuyServiceObjective", ""},
         [] { ProductManager::Instance->UnlockLicense(NewProductLicense()); },
         [] { StoreServicesManager::OnServiceBuy.Raise(StoreServicesManager::Instance->Services().front()); }},
        {{"BuyTattooLicense", "BuyTattooLicenseObjective", ""},
         [] { ProductManager::Instance->UnlockLicense(NewProductLicense()); },
         [] { TattoosManager::Instance->UnlockLicense(NewTattooLicense()); }},
        {{"ChangeTattooPrice", "ChangeTattooPriceObjective", ""},
         [] { EditTattooPriceScreen::OnShow.Raise(); },
         [] { EditTattooPriceScreen::OnChanged.Raise(); }},
        {{"CleanRoom", "CleanRoom", R"("roomId": 1)"},
         [] { Room(2).CleanAllDirty(); },
         [] { Room(1).CleanAllDirty(); }},
        {{"CleanChair", "CleanTattooingChairObjective", ""},
         [] { TattooingManager::Instance->OnTattooingComplete.Raise(); },
         [] { TattooingChairFurniture::OnClean.Raise(); },
         1},
        {{"EnterRoom", "EnterRoom", R"("roomId": 3)"},
         [] { Room(4).PlayerEnter.Raise(); },
         [] { Room(3).PlayerEnter.Raise(); },
         1},
        {{"FinishTattoo", "FinishTattooObjective", ""},
         [] { TattooingChairFurniture::OnClean.Raise(); },
         [] { TattooingManager::Instance->OnTattooingComplete.Raise(); }},
        {{"HasBins", "HasObjectsOfType", R"("Parent": "Drop Place", "TypeName": "TrashBin")"},
         [] { Instantiate(Load<const Template>("templates/shop/trash-bin"), &FindObject("Props")->transform()); },
         [] { Instantiate(Load<const Template>("templates/shop/trash-bin"), &FindObject("Drop Place")->transform()); }},
        {{"Interact", "InteractObjective", R"("InteractObjects": ["Target"])"},
         [] { Tap("Other Target"); },
         [] { Tap("Target"); },
         1},
        {{"InteractWithBins", "InteractableOfType", R"("Parent": "Bins", "TypeName": "TrashBin")"},
         [] { Tap("Target"); },
         [] { Tap("Bins/Bin In Bins"); },
         1},
        {{"PriceLabel", "InteractWithPriceLabel", ""},
         [] { RoomPriceLabel::OnInteraction.Raise(nullptr); },
         [] { PriceLabel::OnInteraction.Raise(); }},
        {{"RoomPriceLabel", "InteractWithRoomPriceLabel", R"("roomId": 5)"},
         [] { RoomPriceLabel::OnInteraction.Raise(&Room(6)); },
         [] { RoomPriceLabel::OnInteraction.Raise(&Room(5)); },
         1},
        {{"NewFridge", "NewFurnitureObjective", R"("AlloweFurnitures": ["Fridge"])"},
         [this] {
             // Two near misses in one: a piece of the wrong kind with the flag set, then the right
             // kind with the flag cleared. The step must look at both.
             FurnitureManager::Instance->OnNewFurniturePlaced.Raise(&Piece("data/furniture/shelf"), true);
             FurnitureManager::Instance->OnNewFurniturePlaced.Raise(&Piece("data/furniture/fridge"), false);
         },
         [this] { FurnitureManager::Instance->OnNewFurniturePlaced.Raise(&Piece("data/furniture/fridge"), true); }},
        {{"NewLicense", "NewLicenseObjective", ""},
         [] { TattoosManager::Instance->UnlockLicense(NewTattooLicense()); },
         [] { ProductManager::Instance->UnlockLicense(NewProductLicense()); }},
        {{"NewSection", "NewSectionObjective", ""},
         [] { Order("data/products/can"); },
         [] { Environment::Instance->GetStore()->OnNewSectionBought.Raise(); }},
        {{"OpenTattooEditor", "OpenTattooPriceEditObjective", R"("parent": "Named", "ButtonsName": "AddToCartButton")"},
         [] { Click("Named/Remove Button"); },
         [] { EditTattooPriceScreen::OnShow.Raise(); },
         0,
         true},
        {{"OrderFridgeGoods", "OrderProductOfStorageTypeObjective", R"("allowedTypes": ["Fridge"])"},
         [] { Order("data/products/can"); },
         [] { Order("data/products/milk"); }},
        {{"SingleCheckout", "PerformSingleCheckoutObjective", ""},
         [] { EditRoomPriceScreen::OnConfirmPrice.Raise(); },
         [] { GameManager::Instance->OnCheckoutDone.Raise(); }},
        {{"PressOk", "PressButtonObjective", R"("ButtonsToCheck": ["Ok Button"], "ButtonIndexToFocus": 0)"},
         [] { Click("Other Button"); },
         [] { Click("Ok Button"); },
         0,
         true},
        {{"PressNamed", "PressNamedButtonsObjective", R"("parent": "Named", "ButtonIndexToFocus": 1)"},
         [] { Click("Named/Remove Button"); },
         [] { Click("Named/AddToCartButton 2"); },
         0,
         true},
        {{"PressTab", "PressTabObjective", R"("TabsToCheck": ["Tab B"], "TabIndexToFocus": 0)"},
         // The game choosing the tab is no click; a click counts, also of the tab that is chosen already.
         [] {
             ClickTab("Tab C");
             // Leaves Tab B chosen, so that the right click lands on a tab that is on already and
             // changes nothing by itself.
             Tab("Tab B").SetOn(true);
         },
         [] { ClickTab("Tab B"); },
         0,
         true},
        {{"PutFridge", "PutConcreteFurnitureObjective", R"("requiredId": 2)"},
         [this] { Furniture::OnPlace.Raise(&Piece("data/furniture/shelf")); },
         [this] { Furniture::OnPlace.Raise(&Piece("data/furniture/fridge")); }},
        {{"PutDecoration", "PutDecorationObjective", ""},
         [this] { Furniture::OnPlace.Raise(&Piece("data/furniture/shelf")); },
         [this] { Furniture::OnPlace.Raise(&Piece("data/decorations/plant")); }},
        {{"PutAnyOf", "PutFurnitureObjective", R"("acceptableProductIds": [101, 2])"},
         [this] { Furniture::OnPlace.Raise(&Piece("data/furniture/shelf")); },
         [this] { Furniture::OnPlace.Raise(&Piece("data/decorations/plant")); }},
        {{"StockFridge", "PutProductOnStorageFurnitureObjective", R"("allowedTypes": ["Fridge"])"},
         [&cupboard] { GameManager::OnPlaceProductOnCupboard.Raise(cupboard, nullptr); },
         [this] {
             // The cast to a reference throws if the fridge's prefab is no Cupboard, instead of
             // passing a null pointer on to the listeners.
             GameManager::OnPlaceProductOnCupboard.Raise(&dynamic_cast<Cupboard&>(Piece("data/furniture/fridge")),
                                                         nullptr);
         }},
    };
    std::vector<StepEntry> steps;
    for (const Case& each : cases) steps.push_back(each.step);
    // Stands after the table's steps, at index cases.size(), and has no event that completes it.
    // It keeps the tutorial from running out and is checked on its own after the loop.
    steps.push_back({"BuyVehicleLicense", "BuyConcreteLicenseObjective", R"("allowedType": "Vehicles")"});
    // All the setup below comes before ShowTutorial, so that no step is current yet and none can
    // be completed by it.
    Boot(steps, props);
    cupboard = Environment::Instance->GetStore()->GetCupboards().front();
    // The near miss of the last entry puts a product on this cupboard. If it were a fridge, that
    // would rightly complete the step and the check would be meaningless.
    ASSERT_EQ(cupboard->FurnitureData()->StorageType(), StorageType::Shelf);
    // The game does not start the hotel: its first floor is listed and set up here.
    HotelRoomsManager::Instance->UpdateFloors();
    HotelRoomsManager::Instance->UpdateHotelRoomsList();
    playtest::InitializeFirstFloor();
    // The cleaning step asks for room 1 and its near miss cleans room 2, so both need dirt before
    // they can be cleaned.
    for (int id : {1, 2}) {
        // The command counts rooms from one higher than the ids used here: for id 1 it is given
        // "2". The assertion below confirms that the intended room was hit.
        playtest::RunHotelCommand({"dirty", std::to_string(id + 1), "1"});
        ASSERT_TRUE(Room(id).IsDirty());
    }
    // The loop compares the saved step with the table index, which only works from a fresh save.
    ASSERT_EQ(SavedStep(), 0);

    Manager().ShowTutorial();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].step.name);
        // A step becomes current only after this delay has passed since the one before was
        // completed; the extra 0.05 seconds keeps rounding to whole frames from falling short.
        RunSeconds(TutorialManager::nextStepDelay + 0.05f);
        // Asserted rather than expected, because once the tutorial and the table are out of step
        // every later entry would fail as well.
        ASSERT_EQ(Manager().CurrentIndex(), static_cast<int>(i));
        // Kept from before the events, so that the last check of the round can follow these very
        // arrows and not those of a later step.
        const std::vector<Ref<FollowingObject>> shown = Arrows();
        EXPECT_EQ(shown.size(), cases[i].arrows);
        EXPECT_EQ(HandShown(), cases[i].hand);
        cases[i].wrong();
        // Long enough for a completion that comes some frames late to show up in the two checks
        // below.
        RunSeconds(0.5f);
        EXPECT_EQ(SavedStep(), static_cast<int>(i)) << "done by the wrong event";
        EXPECT_FALSE(Manager().CurrentObjective()->IsCompleted());
        cases[i].right();
        // One frame is enough for kinds that notice their condition in an update and not in the
        // event itself.
        RunFrames(1);
        // Exactly one further: for entry 4 the index goes from 4 to 5. A jump of two would mean
        // that the event also completed the next step.
        EXPECT_EQ(SavedStep(), static_cast<int>(i) + 1) << "not done by its event";
        ExpectPointersGone(shown);
    }
    // No licence is a vehicle licence.
    RunSeconds(TutorialManager::nextStepDelay + 0.05f);
    ASSERT_EQ(Manager().CurrentIndex(), static_cast<int>(cases.size()));
    // This same call completed the plain BuyConcreteLicenseObjective at the start of the table, so
    // it is the allowedType that keeps this step waiting.
    ProductManager::Instance->UnlockLicense(NewProductLicense());
    RunSeconds(1.5f);
    EXPECT_EQ(SavedStep(), static_cast<int>(cases.size()));

    // On a later run the finished steps are replayed, and show nothing.
    Manager().ShowTutorial();
    // The replay passes through the steps that show an arrow or the hand, and even after a frame
    // none of those pointers may remain.
    RunFrames(1);
    EXPECT_TRUE(Manager().tutorialArrows.empty());
    EXPECT_FALSE(HandShown());
}

// Measures the arrow as it is drawn, over a stretch of frames, because its settings must fit a
// narrow gap: above the tag, yet below the next board.
TEST_F(StepKindsTest, TheArrowOverAPriceTagPointsAtItFromBelowTheBoardAbove) {
    Boot({});
    // No steps are booted, and the tutorial's own template is spawned only to read its settings.
    // The test thus follows any change made to the arrow there.
    Instantiate(Load<const Template>("templates/tutorial/steps"));
    // A copy, shown by hand below without its step having to become current.
    StepArrow arrow = FindObject("Steps/Tap Price")->GetComponent<InteractWithPriceLabel>()->arrow;
    // Four boxes of cereal on the third board of four, as in the tutorial.
    Cupboard& shelf = *Environment::Instance->GetStore()->GetCupboards().front();
    // The indexes below rely on this: 2 is the third board and 3 is the one above it.
    ASSERT_EQ(shelf.Shelves().size(), 4u);
    shelf.Shelves()[2]->SpawnInitialProducts(Load<ProductData>("data/products/cereal"), 4);
    PriceLabel* tag = shelf.Shelves()[2]->GetPriceLabel();
    ASSERT_TRUE(tag);
    // The underside of the board above is the upper limit for the arrow, and the top of the tag is
    // the lower one.
    const float above =
        shelf.Shelves()[3]->transform().Find("Board")->object().GetComponent<MeshRenderer>()->WorldBounds().Min().y;
    const float tagTop = tag->GetComponentInChildren<MeshRenderer>()->WorldBounds().Max().y;

    arrow.ShowOver(tag->transform());
    ASSERT_EQ(Manager().tutorialArrows.size(), 1u);
    const MeshRenderer& shown = *Manager().tutorialArrows.front()->GetComponentInChildren<MeshRenderer>();
    // Starting values beyond any real height, so that the first frame replaces both.
    float lowest = 1e9f, highest = -1e9f;
    // A single frame could catch the arrow in the middle of its movement and miss the points where
    // it touches something.
    for (int frame = 0; frame < 90; ++frame) {  // over its whole bob
        RunFrames(1);
        lowest = std::min(lowest, shown.WorldBounds().Min().y);
        highest = std::max(highest, shown.WorldBounds().Max().y);
    }
    EXPECT_LT(highest, above) << "it pokes through the board above";
    // With a tag whose top is at 1.00, the lowest point of the arrow has to lie from 0.995 up to
    // just under 1.15: touching the tag is allowed, hanging far above it is not.
    EXPECT_GE(lowest, tagTop - 0.005f) << "it dips into the tag";
    EXPECT_LT(lowest, tagTop + 0.15f) << "it points at nothing";
}

}  // namespace
}  // namespace ink
