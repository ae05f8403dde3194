/*
 * Plays short tutorials whose steps do more than wait for one event: they count, look for the
 * nearest box, pass by themselves or hold customers back. Each test boots a game with its own list
 * of steps, calls ShowTutorial to start them, and then acts through the game's own objects or
 * events. The saved step index tells how far the tutorial has come, and it is checked just before
 * and just after the act that should matter. Between steps the tests must wait with NextStep,
 * since a step does not become current at once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StepsTest.h"
#include "engine/content/Content.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerManager.h"
#include "game/customers/ClientManager.h"
#include "game/customers/StoreClient.h"
#include "game/customers/TalkableClient.h"
#include "game/customers/WaitingClient.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/player/PlayerObject.h"
#include "game/save/DataSaver.h"
#include "game/shop/CardboxGeneral.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/LicenseData.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/shop/Shelf.h"
#include "game/shop/Store.h"
#include "game/ui/ActionButton.h"
#include "game/ui/ActionsScreen.h"
#include "game/ui/MainUIManager.h"

namespace ink {
namespace {

/// The rules of the kinds that count, look for boxes, point at the action bar or hold customers back.
class StepRulesTest : public StepsTest {
protected:
    static InteractionSystem& Hands() { return *InteractionSystem::Instance; }
    static Store& TheStore() { return *Environment::Instance->GetStore(); }
    // Read afresh at each call, so the offsets given to Deliver count from where the player stands
    // at that moment.
    static Vec3 PlayerPosition() { return PlayerManager::Instance->PlayerObject()->transform().Position(); }

    /// A box of the product or furniture at `path` in the delivery zone, moved to `offset` from the player.
    static CardboxGeneral& Deliver(const std::string& path, Vec3 offset) {
        GeneralProduct& product = Load<GeneralProduct>(path);
        // Spawned through Environment like a real delivery, since the steps have to find the box
        // or notice it by themselves.
        CardboxGeneral* box = Environment::Instance->SpawnCardbox(*product.CardboxPrefab(), product, 1);
        box->transform().SetPosition(PlayerPosition() + offset);
        return *box;
    }
    /// Taps the box, which goes into the hands, and takes it out of the game.
    void PickUp(CardboxGeneral& box) {
        // The tap is what a step may count. The hands are then emptied before the box is
        // destroyed, so they do not keep hold of an object that is gone and are free for the next
        // box.
        box.OnInteraction(Hands());
        Hands().ClearGrabbed();
        Destroy(box.object());
        // Lets the game run once without the box, before the test looks at arrows or progress
        // again.
        RunFrames(1);
    }
    /// Seconds for the next step to become current.
    void NextStep() { RunSeconds(TutorialManager::nextStepDelay + 0.05f); }
};

TEST_F(StepRulesTest, AnActionStepCountsOnlyItsOwnButtonWithTheHandOnItAndArrowsOnItsObjects) {
    // The first step needs three presses and names its objects. The second leaves out the number
    // and the objects, which shows what applies without them.
    Boot({{"Open", "ActioneDoneObjective",
           R"("ActionsNumber": 3, "ActionType": "OPEN", "showHand": true, "handShift": [10, 20, 0],
              "interactablesToShowArrow": ["Target", "Other Target"])"},
          {"OpenAgain", "ActioneDoneObjective",
           R"("ActionType": "OPEN", "showHand": true, "showArrowOnFurniture": true)"}},
         R"({ "name": "Props", "children": [
              { "name": "Target", "template": "templates/shop/trash-bin", "position": [2, 0, 3] },
              { "name": "Other Target", "template": "templates/shop/trash-bin", "position": [-2, 0, 3] } ] })");
    MainUIManager& ui = *GameManager::Instance->mainUIManager;
    ui.ShowScreenOverlap(*ui.ActionsScreen);
    // The order here decides the order of the buttons: PICK_UP becomes button 0 and OPEN button 1.
    // With OPEN second, a hand that simply took the first button would be noticed.
    const std::vector<ActionData*> offered{Hands().GetAction(ActionType::PICK_UP), Hands().GetAction(ActionType::OPEN)};
    ui.ActionsScreen->ShowActions(&offered);
    RunFrames(1);
    ActionButton& pickUp = *ui.ActionsScreen->ActionButtons[0];
    ActionButton& open = *ui.ActionsScreen->ActionButtons[1];

    Manager().ShowTutorial();
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(Manager().GuiHand->transform().Parent(), &open.transform());
    // The step's handShift has three numbers, [10, 20, 0], of which the first two arrive as the
    // offset on the screen.
    EXPECT_EQ(Manager().GuiHand->Offset(), Vec2(10, 20));
    const std::vector<Ref<FollowingObject>> shown = Arrows();
    EXPECT_EQ(shown.size(), 2u);
    // As many presses as the step asks for, but on the other button: if they counted, the step
    // would be done before OPEN is pressed at all.
    for (int press = 0; press < 3; ++press) pickUp.PerformAction();
    open.PerformAction();
    open.PerformAction();
    // Two of three presses, so still waiting; the next one completes it.
    EXPECT_EQ(SavedStep(), 0);
    open.PerformAction();
    EXPECT_EQ(SavedStep(), 1);
    ExpectPointersGone(shown);

    // Without objects of its own, the arrow stands over the first shelf of the first cupboard; the counter starts
    // afresh, and the action bar without that button gets no hand.
    ui.ActionsScreen->ShowActions(nullptr);
    NextStep();
    EXPECT_FALSE(HandShown());
    ASSERT_EQ(Arrows().size(), 1u);
    const Shelf& shelf = *TheStore().GetCupboards().front()->Shelves().front();
    const Vec3 arrow = Arrows().front()->transform().Position();
    // Only x and z are compared, since the height depends on the arrow's own offset.
    EXPECT_NEAR(arrow.x, shelf.transform().Position().x, 0.5f);
    EXPECT_NEAR(arrow.z, shelf.transform().Position().z, 0.5f);
    // With the button gone, the action is performed through the interaction system, and the step
    // counts it just the same. One is enough here, as no number was given.
    Hands().PerformAction(ActionType::OPEN);
    EXPECT_EQ(SavedStep(), 2);
}

TEST_F(StepRulesTest, ACheckoutStepCountsTheSavedCheckoutsInItsTextUpToItsTarget) {
    Boot({{"Serve", "CheckoutObjective", R"("CheckoutsNumber": 20)"}});
    // Done before the tutorial starts, so that the text can only reach 18 by reading the save and
    // not by counting events.
    for (int i = 0; i < 18; ++i) DataSaver::Instance->IncreaseCheckouts();
    Manager().ShowTutorial();
    PlayerObjective& step = Step("Serve");
    // Taken from the localization, so the test does not depend on the language or the wording.
    const std::string text = LocalizationManager::GetLocalizedString("TUTORIAL_TITLE");
    EXPECT_EQ(step.GetDesctiption(), text + " 18/20");

    // Takes the whole path of a finished checkout, which raises the saved number from 18 to 19 and
    // also has to refresh the text.
    GameManager::Instance->OnCheckoutCompleted(2, 2, 1, {});
    EXPECT_EQ(step.GetDesctiption(), text + " 19/20");
    const Transform* panel = FindObject("TutorialMessage")->transform().Find("Panel/Text/Content");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->object().GetComponent<Label>()->Text(), text + " 19/20") << "the panel follows each checkout";
    EXPECT_EQ(SavedStep(), 0);

    // The twentieth checkout reaches the target, and the step is completed within the call,
    // without a frame in between.
    GameManager::Instance->OnCheckoutCompleted(2, 2, 1, {});
    EXPECT_EQ(SavedStep(), 1);
}

TEST_F(StepRulesTest, PickUpStepsWaitForABoxDeliveredLaterAndPointAtTheNearestOne) {
    Boot({{"FurnitureLater", "PickupFurnitureCardboxObjective", ""},
          {"ProductLater", "PickupProductCardboxObjective", ""},
          {"ProductNearest", "PickupProductCardboxObjective", ""},
          {"NothingToStock", "PickupProductCardboxObjective", ""}});
    ASSERT_FALSE(TheStore().GetCupboards().empty());
    // A precondition for the waiting below: if there were products on a cupboard and no box, the
    // product step would pass at once, as the last part of this test shows.
    ASSERT_FALSE(TheStore().GetCupboards().front()->HasProducts());

    // No box lies there yet: no arrow, and the step waits for one.
    Manager().ShowTutorial();
    EXPECT_TRUE(Arrows().empty());
    RunSeconds(1);
    PickUp(Deliver("data/products/can", {1, 0.5f, 0}));
    EXPECT_EQ(SavedStep(), 0) << "a product box is no furniture box";
    PickUp(Deliver("data/furniture/shelf", {1, 0.5f, 0}));
    EXPECT_EQ(SavedStep(), 1);

    // Only empty cupboards and no box: the product step waits as well.
    NextStep();
    EXPECT_TRUE(Arrows().empty());
    PickUp(Deliver("data/products/can", {1, 0.5f, 0}));
    EXPECT_EQ(SavedStep(), 2);

    // With boxes there, the arrow stands over the one nearest to the player.
    CardboxGeneral& far = Deliver("data/products/can", {6, 0.5f, 0});
    CardboxGeneral& near = Deliver("data/products/milk", {0, 0.5f, 1.5f});
    // The furniture box is the closest of the three, 0.5 away on the ground against 1.5 for the
    // milk and 6 for the cans. The arrow must skip it, as it holds no product.
    CardboxGeneral& furniture = Deliver("data/furniture/fridge", {0, 0.5f, 0.5f});
    NextStep();
    const std::vector<Ref<FollowingObject>> shown = Arrows();
    ASSERT_EQ(shown.size(), 1u);
    const Vec3 arrow = shown.front()->transform().Position();
    EXPECT_NEAR(arrow.x, near.transform().Position().x, 0.3f);
    EXPECT_NEAR(arrow.z, near.transform().Position().z, 0.3f);
    PickUp(furniture);
    EXPECT_EQ(SavedStep(), 2);
    // Any product box completes the step, not just the one under the arrow.
    PickUp(far);
    EXPECT_EQ(SavedStep(), 3);
    ExpectPointersGone(shown);

    // No box, and a cupboard holds products: nothing is left to pick up, and the step is passed as it starts.
    PickUp(near);
    TheStore().SpawnTestProducts(Load<ProductData>("data/products/can"));
    NextStep();
    EXPECT_EQ(SavedStep(), 4);
}

TEST_F(StepRulesTest, APlacingStepCountsProductsOnAnyShelvesAndPointsAtItsCupboard) {
    Boot({{"Place", "PlaceProductsOnCupboardShelfObjective", R"("requiredCupboardId": 1, "requiredCount": 4)"}});
    const std::vector<Ref<Cupboard>>& cupboards = TheStore().GetCupboards();
    ASSERT_GE(cupboards.size(), 2u);
    // Found by its id and not by its place in the list, which may change with the shop's layout.
    Cupboard* required = nullptr;
    for (Cupboard* cupboard : cupboards) {
        if (cupboard->FurnitureId() == 1) required = cupboard;
    }
    ASSERT_NE(required, nullptr);

    Manager().ShowTutorial();
    const std::vector<Ref<FollowingObject>> shown = Arrows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown.front()->transform().Position().x, required->transform().Position().x, 0.3f);
    EXPECT_NEAR(shown.front()->transform().Position().z, required->transform().Position().z, 0.3f);
    for (int placed = 0; placed < 3; ++placed) {
        // Goes round the cupboards: with two of them, the placements fall on the first, the second
        // and the first again. All three count, although only one cupboard is the required one.
        Shelf::OnPlaceProduct.Raise(cupboards[static_cast<size_t>(placed) % cupboards.size()]->Shelves().front());
    }
    EXPECT_EQ(SavedStep(), 0);
    // The fourth placement, on yet another shelf, reaches the required count.
    Shelf::OnPlaceProduct.Raise(cupboards.front()->Shelves().back());
    EXPECT_EQ(SavedStep(), 1);
    ExpectPointersGone(shown);
}

TEST_F(StepRulesTest, AStepWithNothingToTapIsPassedAtOnce) {
    Boot({{"NoObjects", "InteractObjective", R"("InteractObjects": [])"},
          {"NoBins", "InteractableOfType", R"("Parent": "Empty", "TypeName": "TrashBin")"},
          {"Last", "PerformSingleCheckoutObjective", ""}},
         R"({ "name": "Empty" })");
    Manager().ShowTutorial();
    // Checked without running a frame: the step is passed inside ShowTutorial itself.
    EXPECT_EQ(SavedStep(), 1);
    NextStep();
    // The last step has something to wait for, so the tutorial comes to rest at index 2.
    EXPECT_EQ(SavedStep(), 2);
    EXPECT_TRUE(Arrows().empty());
}

TEST_F(StepRulesTest, AStepThatAsksForWhatIsOwnedAlreadyPassesASecondLater) {
    Boot({{"AllLicences", "NewLicenseObjective", R"("checkIfAllLicensedUnlocked": true)"},
          {"AllLicencesAgain", "BuyConcreteLicenseObjective", R"("completeIfOwnAll": true)"},
          {"AnyFridge", "NewFurnitureObjective", R"("AlloweFurnitures": ["Fridge"], "completeIfOwnAny": true)"},
          {"AnyParkingMachine", "NewFurnitureObjective",
           R"("AlloweFurnitures": ["ParkingMachine"], "completeIfOwnAny": true)"}});
    Manager().ShowTutorial();
    RunSeconds(1.5f);
    EXPECT_EQ(SavedStep(), 0) << "licences are left to buy";
    // Marks the licences as owned without going through a purchase. The check after 0.9 seconds
    // shows that this alone does not complete the step.
    for (ProductLicenseData* license : ProductManager::Instance->LicensedProducts()) license->SetUnlocked();
    Manager().ShowTutorial();  // the next run
    // The two waits enclose the full second: nothing at 0.9, done at 1.1.
    RunSeconds(0.9f);
    EXPECT_EQ(SavedStep(), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(SavedStep(), 1);
    NextStep();
    // The second counts from the moment the step becomes current, so it comes on top of the delay
    // in NextStep, whose spare 0.05 seconds carries it past the mark.
    RunSeconds(1);
    EXPECT_EQ(SavedStep(), 2);
    NextStep();
    RunSeconds(1);
    EXPECT_EQ(SavedStep(), 3) << "the fresh save's shop has a fridge";
    NextStep();
    // Half a second longer than an owned piece would need, so the step is really waiting and not
    // merely late.
    RunSeconds(1.5f);
    EXPECT_EQ(SavedStep(), 3) << "but no parking machine";
}

/// A waiting customer that the player is to talk to, on the street in front of the shop.
constexpr std::string_view talker = R"({ "name": "Talker", "template": "templates/customers/customer-0",
  "position": [0, 0, -4],
  "components": { "TalkableClient": { "CanInteract": false }, "WaitingClient": { "startWaitOnStart": true } } })";

TEST_F(StepRulesTest, TheTalkStepLetsCustomersComeOnceTheTalkIsDoneAndAgainWhenReplayed) {
    const std::vector<StepEntry> steps{
        {"Talk", "TalkWithNpcObjective", R"("talkableClient": "Talker", "HideArrowOnInteraction": true)"},
        {"Last", "PerformSingleCheckoutObjective", ""}};
    Boot(steps, talker);
    TalkableClient& character = *FindObject("Talker")->GetComponent<TalkableClient>();
    StoreClient& customer = *character.GetComponent<StoreClient>();
    // Entered by hand as a shopping customer, so that the test can see the finished talk take the
    // character out of the list again.
    ClientManager::Instance->ShoppingClients().push_back(&customer);
    // Without this block there would be nothing for the step to lift, and the later check would
    // prove nothing.
    ASSERT_TRUE(ClientManager::Instance->BlockClientSpawning());
    int activations = 0;
    int completions = 0;
    Step("Talk").OnStepActivate.Subscribe(this, [&] { ++activations; });
    Step("Talk").OnStepBecameCompleted.Subscribe(this, [&] { ++completions; });

    Manager().ShowTutorial();
    // Listeners are called twice for a single start, and below twice for a single completion, so
    // whatever subscribes to these events has to bear being called again.
    EXPECT_EQ(activations, 2);
    // The template sets CanInteract to false; starting the step is what makes the character
    // tappable.
    EXPECT_TRUE(character.CanInteract());
    const std::vector<Ref<FollowingObject>> shown = Arrows();
    EXPECT_EQ(shown.size(), 1u);
    character.OnInteraction(*InteractionSystem::Instance);
    RunFrames(1);
    // HideArrowOnInteraction removes the arrow at the tap, while the step itself stays open until
    // the dialog ends.
    EXPECT_TRUE(Arrows().empty()) << "the tap takes the arrow away";
    EXPECT_EQ(SavedStep(), 0);
    character.EndDialog();
    EXPECT_EQ(SavedStep(), 1);
    EXPECT_EQ(completions, 2);
    ExpectPointersGone(shown);
    EXPECT_FALSE(character.GetComponent<WaitingClient>()->IsWaiting());
    EXPECT_TRUE(ClientManager::Instance->ShoppingClients().empty());
    // Spawning is freed only after releaseDelay, so the test waits a little past it.
    RunSeconds(WaitingClient::releaseDelay + 0.2f);
    EXPECT_FALSE(ClientManager::Instance->BlockClientSpawning()) << "customers come again";
    EXPECT_TRUE(character.object().IsActiveSelf());

    // The next run replays the talk as finished: the character is gone and holds nobody back.
    Reboot();
    Boot(steps, talker);
    // Nobody is added to the shopping customers this time, and spawning is blocked all the same,
    // so the replay has a block to lift.
    ASSERT_TRUE(ClientManager::Instance->BlockClientSpawning());
    Manager().ShowTutorial();
    // Differs from the first run, where the character was still active after the talk.
    EXPECT_FALSE(FindObject("Talker")->IsActiveSelf());
    EXPECT_TRUE(Arrows().empty());
    RunSeconds(WaitingClient::releaseDelay + 0.2f);
    EXPECT_FALSE(ClientManager::Instance->BlockClientSpawning());
}

}  // namespace
}  // namespace ink
