/*
 * Follows furniture boxes from the hands through unpacking, selling and packing again. Opening a
 * box takes it out of the hands and hands its piece to the furniture manager for placement, and
 * packing the piece brings the same box back. Because unpacking runs over time, tests perform an
 * action and then let 0.2 or 0.6 seconds pass before they look at the manager or the hands. The
 * money tests compare dollars before and after an answer to the sell question.
 */
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/shop/CardboxFurniture.h"
#include "game/shop/Furniture.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/MainUIManager.h"
#include "support/BoxYardTest.h"

namespace ink {

namespace {

/// The box yard with the manager that unpacks furniture, and a stool that comes in a box of its own.
class FurnitureBoxTest : public BoxYardTest {
protected:
    // The stool's file has to be written before it is loaded by its path. Its price of 10 is what
    // the later refund of 8 is worked out from.
    FurnitureBoxTest() {
        content.Write("test/stool.json", R"({ "type": "FurnitureData", "productId": 902, "unitPrice": 10,
          "cardboxPrefab": "templates/cardboxes/cardbox-furniture", "boxNumber": 1, "furnitureName": "T_STOOL" })");
        OpenYard(R"({ "FurnitureManager": {} })");
        stool = &Load<FurnitureData>("test/stool");
    }

    FurnitureData* stool = nullptr;
};

TEST_F(FurnitureBoxTest, SellingAFurnitureBoxRefundsThreeQuartersRoundedHalfToEven) {
    struct Case {
        float price;
        float refund;
    };
    // Three quarters of 10 are 7.5 and round to 8, of 11 are 8.25 and give 8, of 9 are 6.75 and
    // give 7, and of 2 are 1.5 and give 2. A free piece refunds nothing.
    for (const Case& c : {Case{10, 8}, Case{11, 8}, Case{9, 7}, Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(CardboxFurniture::SellRefund(c.price), c.refund);
    }
}

TEST_F(FurnitureBoxTest, AFurnitureBoxOffersSellLastAndAnEmptyOneSaysToThrowItAway) {
    auto& box = SpawnBox<CardboxFurniture>("templates/cardboxes/cardbox-furniture", *stool, 1);
    // The same kind of box with an amount of 0, set one unit aside so that the two do not overlap.
    auto& empty = SpawnBox<CardboxFurniture>("templates/cardboxes/cardbox-furniture", *stool, 0, {1, 0, 1.5f});
    EXPECT_EQ(box.GetProductType(), ProductType::Furniture);
    EXPECT_EQ(box.GetProductData(), stool);
    EXPECT_EQ(box.GetProductsNumber(), 1);
    EXPECT_EQ(box.GetInfo(*system), "Open the box to place a new piece of furniture");
    EXPECT_FALSE(box.CanBeTrashed());

    EXPECT_FALSE(empty.HasProducts());
    EXPECT_EQ(empty.GetProductsNumber(), 0);
    EXPECT_EQ(empty.GetInfo(*system), "Throw the box in the trash");
    EXPECT_TRUE(empty.CanBeTrashed());

    box.Grab(true);
    // The whole list is compared, order included, so SELL must stay behind the two actions that
    // other boxes share.
    EXPECT_EQ(ActionsOf(box), (std::vector{ActionType::OPEN, ActionType::THROW, ActionType::SELL}));
}

TEST_F(FurnitureBoxTest, WhileAFurnitureBoxUnpacksItCannotBeSoldOrOpenedAgainAndNoOtherBoxCanBeTaken) {
    auto& box = SpawnBox<CardboxFurniture>("templates/cardboxes/cardbox-furniture", *stool, 1);
    auto& other = SpawnBox<CardboxFurniture>("templates/cardboxes/cardbox-furniture", *stool, 1, {1, 0, 1.5f});
    box.Grab(true);
    system->PerformAction(ActionType::OPEN);
    EXPECT_TRUE(box.IsUnpacking());
    EXPECT_TRUE(ActionsOf(box).empty()) << "no SELL, no second OPEN";
    // The count is shared by all boxes, which is how a box that is not involved knows to refuse
    // the player in the meantime.
    EXPECT_EQ(CardboxGeneral::UnpackingCount(), 1);
    EXPECT_FALSE(other.CanBeInteracted(*system));

    RunSeconds(0.2f);
    EXPECT_EQ(system->GetGrabbedObject(), nullptr) << "the box has left the hands";
    EXPECT_EQ(CardboxGeneral::UnpackingCount(), 0) << "placing has begun";
}

TEST_F(FurnitureBoxTest, TheSellQuestionSellsOnlyTheBoxStillInTheHands) {
    Spawn(R"({ "children": [
        { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
        { "name": "GameManager", "components": { "GameManager": {} } },
        { "name": "UI", "template": "screens/ui" } ] })");
    DataSaver::Instance->LoadData(true);
    MainUIManager* ui = FindObject("UI")->GetComponent<MainUIManager>();
    GameManager::Instance->mainUIManager = ui;
    AcceptOrRejectGenericDialog& dialog = *ui->AcceptOrRejectDialog;
    const float dollars = DataSaver::Instance->GetDollars();
    // Takes the box in the hands, performs SELL and checks that the question names the refund. The
    // wait gives the dialog time to appear. A failed ASSERT in here leaves only the lambda, so the
    // test itself goes on after it.
    const auto ask = [&](CardboxFurniture& box, const std::string& refund) {
        box.Grab(true);
        system->PerformAction(ActionType::SELL);
        RunSeconds(0.3f);
        ASSERT_TRUE(dialog.IsVisible());
        EXPECT_NE(dialog.GetContext().Message.find("75% <color=green>(<sprite=0> " + refund + ")</color>"),
                  std::string::npos);
    };

    // Opened while the question is up, the box leaves the hands with the piece: a late yes sells nothing.
    FurnitureData& plant = Load<FurnitureData>("data/decorations/plant");
    auto& opened = SpawnBox<CardboxFurniture>("templates/cardboxes/cardbox-furniture", plant, 1);
    ask(opened, "30");
    system->PerformAction(ActionType::OPEN);
    // Long enough for the piece to leave the box and be in placement, while the question is still
    // unanswered.
    RunSeconds(0.6f);
    ASSERT_NE(FurnitureManager::Instance->GetSpawnedFurniture(), nullptr) << "the piece is being placed";
    // Calls the callback that the dialog was given, as a yes from the player would, although the
    // box it was asked about is no longer in the hands.
    dialog.GetContext().OnAccept();
    RunSeconds(0.3f);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_FLOAT_EQ(DataSaver::Instance->GetDollars(), dollars);
    EXPECT_NE(FurnitureManager::Instance->GetSpawnedFurniture(), nullptr);
    // Packing ends the placement and returns the box to the hands. The hands are then emptied
    // before the box is destroyed, so the second half starts with nothing held or being placed.
    FurnitureManager::Instance->GetSpawnedFurniture()->PerformAction(ActionType::PACK);
    RunFrames(1);
    system->ResetGrabbed();
    Destroy(opened.object());
    RunFrames(1);

    // Still in the hands, it is sold for three quarters of its price.
    auto& held = SpawnBox<CardboxFurniture>("templates/cardboxes/cardbox-furniture", *stool, 1, {1, 0, 1.5f});
    ask(held, "8");
    dialog.GetContext().OnAccept();
    RunSeconds(0.3f);
    EXPECT_FALSE(dialog.IsVisible());
    // The stool costs 10, so 7.5 is rounded to 8 on top of the unchanged balance from the first
    // half.
    EXPECT_FLOAT_EQ(DataSaver::Instance->GetDollars(), dollars + 8);
    EXPECT_EQ(system->GetGrabbedObject(), nullptr);
}

TEST_F(FurnitureBoxTest, APiecePackedStraightBackComesBackInABoxThatOpensAgain) {
    FurnitureData& plant = Load<FurnitureData>("data/decorations/plant");
    auto& box = SpawnBox<CardboxFurniture>("templates/cardboxes/cardbox-furniture", plant, 1);
    box.Grab(true);
    system->PerformAction(ActionType::OPEN);
    RunSeconds(0.6f);
    Furniture* piece = FurnitureManager::Instance->GetSpawnedFurniture();
    ASSERT_NE(piece, nullptr);
    piece->PerformAction(ActionType::PACK);
    RunFrames(1);
    // Compares addresses: a new box with the same content would not do.
    ASSERT_EQ(system->GetGrabbedObject(), &box) << "the box it came out of";
    EXPECT_FALSE(box.IsUnpacking());
    // Checks only that these actions are among those offered, not their order or what else is
    // there.
    EXPECT_THAT(ActionsOf(box), testing::IsSupersetOf({ActionType::OPEN, ActionType::THROW, ActionType::SELL}));

    // Thrown, it lands on the floor and is picked up again like any box.
    system->PerformAction(ActionType::THROW);
    RunSeconds(1.5f);
    // Without colliders the box would have fallen through the floor and be several units below it
    // after 1.5 seconds.
    EXPECT_GT(box.transform().Position().y, -0.1f) << "it has colliders again";
    EXPECT_TRUE(box.CanInteract());
    box.Grab(true);
    // Opening it a second time shows that packing put the piece back and reset the box's unpacking
    // state.
    system->PerformAction(ActionType::OPEN);
    RunSeconds(0.6f);
    EXPECT_NE(FurnitureManager::Instance->GetSpawnedFurniture(), nullptr) << "the piece comes out again";
}

}  // namespace

}  // namespace ink
