// The last steps of the game's own tutorial, on the shipped scene: the twenty checkouts, the two licences, a
// decoration and a service, each done by the game's own operation; then the panel stays away, also after a tattoo.

#include <gtest/gtest.h>

#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/save/DataSaver.h"
#include "game/services/StoreService.h"
#include "game/services/screens/BuyWorkerScreen.h"
#include "game/shop/DecorationFurniture.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/LicenseData.h"
#include "game/shop/ProductManager.h"
#include "game/tattoo/TattooingManager.h"
#include "game/tattoo/TattoosLicenseData.h"
#include "game/tattoo/TattoosManager.h"
#include "game/tutorial/PlayerObjective.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/screens/TutorialMessageScreen.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/shop/StoreServiceView.h"
#include "support/GameBootTest.h"

namespace ink {
namespace {

// Starts the real scene from a stored save with three values changed, so that a test can begin
// late in the tutorial without playing the earlier steps. The helpers look up the current
// instances at each call and keep no pointers of their own.
class ShippedTutorialTest : public GameBootTest {
protected:
    /// The stocked shop with the tutorial at `step`, `checkouts` saved and dollars to spend.
    void Boot(int step, int checkouts) {
        Database save = Database::FromJson(
            *ReadWholeFile(TestsDir() / "playthroughs/saves/stocked" / DataSaver::initialSave), DataSaver::Types());
        // The edits go into the parsed save, which is written out before BootGame, because the
        // game takes its starting step and counts from that file.
        save.Get<int>({{"PlayerData", "Player"}, "TutorialStep"}) = step;
        save.Get<int>({{"PlayerData", "Player"}, "Checkouts"}) = checkouts;
        save.Get<float>({{"PlayerData", "Player"}, "Dollars"}) = 5000;
        content.Write(DataSaver::initialSave, save.ToJson());
        BootGame(R"({ "template": "scene/main" })");
        Tutorial().ShowTutorial();
        RunSeconds(0.5f);
    }
    static TutorialManager& Tutorial() { return *TutorialManager::Instance; }
    // This is the step held by the save, which counts on to one past the last index when the list
    // is complete.
    static int Step() { return DataSaver::Instance->GetTutorialStep(); }
    static bool PanelShown() { return GameManager::Instance->mainUIManager->TutorialScreen->IsVisible(); }
    static std::string PanelText() {
        return FindObject("TutorialMessage/Panel/Text/Content")->GetComponent<Label>()->Text();
    }
    /// Lets the next step follow the one just done.
    void Settle() { RunSeconds(1.5f); }
};

TEST_F(ShippedTutorialTest, TheLastStepsPassOneByOneAndThenThePanelStaysAwayAlsoAfterATattoo) {
    // Step 16 asks for twenty checkouts. With 19 saved, a single further one reaches the goal.
    Boot(16, 19);
    ASSERT_EQ(Tutorial().CurrentIndex(), 16);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(PanelText(), "Serve customers at the till: 19/20");

    GameManager::Instance->OnCheckoutCompleted(4, 4, 1, {});
    Settle();
    EXPECT_EQ(Step(), 17) << "the twentieth checkout";

    ProductManager& products = *ProductManager::Instance;
    // The loop has no break, so the last locked licence is the one kept. If all were unlocked the
    // pointer would stay null, and the assertion stops the test before it is dereferenced.
    ProductLicenseData* license = nullptr;
    for (ProductLicenseData* candidate : products.LicensedProducts()) {
        if (!candidate->IsUnlocked()) license = candidate;
    }
    ASSERT_NE(license, nullptr);
    products.UnlockLicense(*license);
    Settle();
    EXPECT_EQ(Step(), 18) << "a product licence";

    FurnitureData& plant = Load<FurnitureData>("data/decorations/plant");
    Furniture& piece = Instantiate<Furniture>(*plant.ProductPrefab());
    // The piece receives its data and its position before SetOnPlace, after which the decoration
    // step passes.
    piece.SetFurnitureData(&plant);
    piece.transform().SetPosition({-2, 0, 4});
    piece.SetOnPlace();
    Settle();
    EXPECT_EQ(Step(), 19) << "a decoration";

    TattoosManager& tattoos = *TattoosManager::Instance;
    TattoosLicenseData* tattooLicense = nullptr;
    for (TattoosLicenseData* candidate : tattoos.LicensedTattoos()) {
        if (!candidate->IsUnlocked()) tattooLicense = candidate;
    }
    ASSERT_NE(tattooLicense, nullptr);
    tattoos.UnlockLicense(*tattooLicense);
    Settle();
    EXPECT_EQ(Step(), 20) << "a tattoo licence";
    EXPECT_TRUE(PanelShown());

    StoreServiceView* service = nullptr;
    // The views are searched with inactive ones included, as the test has opened no shop page. A
    // view may have no service, hence the null test before ServiceID is read.
    for (StoreServiceView* view : FindObject("UI")->GetComponentsInChildren<StoreServiceView>(Inactive::Include)) {
        if (view->GetStoreService() && view->GetStoreService()->ServiceID == "cashier") service = view;
    }
    ASSERT_NE(service, nullptr) << "the cashier, hired for dollars";
    // Hiring takes two calls: Buy on the view, then, half a second later, the click on the worker
    // screen that confirms it.
    service->Buy();
    RunSeconds(0.5f);
    GameManager::Instance->mainUIManager->BuyWorkerScreen->OnHireClick();
    Settle();
    // Five steps, 16 to 20, have now passed, so 21 lies beyond the last index and no step is
    // current.
    EXPECT_EQ(Step(), 21) << "a service: the whole list";
    EXPECT_TRUE(Tutorial().IsCompleted());
    EXPECT_FALSE(PanelShown());

    // A finished tattoo and another checkout are the kind of events that could wake a tutorial.
    // With the list complete, neither may show the panel or move the saved step past 21.
    TattooingManager::Instance->OnTattooingComplete.Raise();
    GameManager::Instance->OnCheckoutCompleted(4, 4, 1, {});
    Settle();
    EXPECT_FALSE(PanelShown()) << "nothing brings the panel back";
    EXPECT_EQ(Step(), 21);
}

}  // namespace
}  // namespace ink
