/*
 * Plays the card terminal and the change drawer by tapping the real screens, and checks that
 * counter, world labels and hint line follow. The fixture seats the player at a counter with a
 * customer who has bought nothing, so the amount due is zero throughout. Each test opens a payment
 * itself, waits for the screen to appear, and then taps by widget path. The waits matter because
 * screens and hints take time to show, move and hide.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/content/Registry.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/InterfaceQueries.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WorldLabel.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutClient.h"
#include "game/checkout/screens/GiveChangeScreen.h"
#include "game/checkout/screens/TerminalScreen.h"
#include "game/core/GameManager.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/MessageScreen.h"

namespace ink {

/// Pays the way it is told, at once.
class WaitingPayer final : public CheckoutClient {
public:
    bool MoveInQueue(Transform&) override { return true; }
    // Does nothing when asked to pay. The tests open the payment themselves, with the kind they
    // need.
    void StartPayment() override {}
    bool StartedPayment() const override { return false; }
    // Fixed to cash, but the tests that open a card payment name the kind in StartPayment and do
    // not depend on this.
    CheckoutType PaymentKind() const override { return CheckoutType::Cash; }
    void LeaveShop() override { ++leaves; }
    void PayByCard(Transform&) override {}
    void PayByCash(bool) override {}
    int leaves = 0;
};

// Lets the fixture's JSON create the payer by its class name.
INK_REGISTER(WaitingPayer);

namespace {

/// The game's screens over a counter at which the player sits with a customer whose payment is open.
class PaymentScreensTest : public InterfaceTest {
protected:
    PaymentScreensTest() {
        Spawn(R"({ "children": [
            { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
            { "name": "GameManager", "components": { "GameManager": { "checkoutsForLevel": [10] } } },
            { "name": "Interaction", "template": "templates/interactables/interaction" },
            { "name": "UI", "template": "screens/ui" },
            { "name": "Sound", "template": "templates/core/sound-engine" },
            { "name": "Tutorial", "components": { "TutorialManager": {} } },
            { "name": "Payer", "components": { "WaitingPayer": {} } },
            { "name": "Store", "components": { "Store": { "CheckoutsParent": ".." } } },
            { "name": "Environment", "components": { "Environment": { "Store": "Store" } } },
            { "name": "Till", "components": { "Checkout": { "queuePositions": ["Till"], "productPositions": ["Till"],
                "CashPaymentView": "Till/Cash", "TerminalValue": "Till/Terminal" } },
              "children": [ { "name": "Terminal", "components": { "WorldLabel": {} } },
                { "name": "Cash", "components": { "ChangeLabels": {
                    "Received": "Till/Cash/Received", "Change": "Till/Cash/Change", "Giving": "Till/Cash/Giving" } },
                  "children": [ { "name": "Received", "components": { "WorldLabel": {} } },
                                { "name": "Change", "components": { "WorldLabel": {} } },
                                { "name": "Giving", "components": { "WorldLabel": {} } } ] } ] } ] })");
        // Has to follow the spawn, which creates the DataSaver, and come before the counter is
        // used for a sale.
        DataSaver::Instance->LoadData(true);
        ui = FindObject("UI")->GetComponent<MainUIManager>();
        // The game manager in this scene is spawned without a link to the screens, so it is set by
        // hand before the UI is put in its in-game state.
        GameManager::Instance->mainUIManager = ui;
        ui->HideBlackFade();
        ui->ShowInGame();
        till = FindObject("Till")->GetComponent<Checkout>();
        payer = FindObject("Payer")->GetComponent<WaitingPayer>();
        till->AddToQueue(*payer);
        // No product is laid down, so there is nothing to scan and a payment can be opened at
        // once.
        till->StartCheckout(*payer);
        // Puts the player at the counter from the hands' side, without a tap on the counter
        // itself.
        InteractionSystem::Instance->SetCurrentCheckout(till);
        RunSeconds(0.3f);
    }

    // Taps the middle of the widget and then gives the interface 0.3 seconds to react, so results
    // can be read right after the call.
    void Click(const std::string& path) {
        Tap(CenterOf(path));
        RunSeconds(0.3f);
    }
    // Looks for the whole text among what is visible now; a longer text that merely contains it
    // does not count.
    static bool TextShown(const std::string& text) {
        const std::vector<std::string> texts = VisibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static std::string TextOf(const std::string& path) { return FindObject(path)->GetComponent<Label>()->Text(); }
    // Labels in the world are another component than labels on the screen, hence the second
    // helper.
    static std::string WorldTextOf(const std::string& path) {
        return FindObject(path)->GetComponent<WorldLabel>()->Text();
    }

    MainUIManager* ui = nullptr;
    Checkout* till = nullptr;
    WaitingPayer* payer = nullptr;
};

TEST_F(PaymentScreensTest, TheKeypadTypesEightCharactersAndPaysTheAmountDue) {
    till->StartPayment(CheckoutType::Card);
    RunSeconds(0.4f);
    const std::string keys = "UI/Terminal/Window/Keys/";
    // Backspace on an empty display must be harmless; the digits typed next show that it left
    // nothing behind.
    Click(keys + "Back");  // nothing to remove
    // Nine keys for eight characters: the 9 is dropped and the first eight stay.
    for (const char* key : {"K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9"}) Click(keys + key);
    EXPECT_EQ(ui->TerminalScreen->CurrentValue(), "12345678");
    EXPECT_EQ(TextOf("UI/Terminal/Window/Display/Payment"), "$ 12345678");
    EXPECT_EQ(WorldTextOf("Till/Terminal"), "12345678") << "the counter's terminal mirrors the keypad";

    struct Case {
        std::vector<const char*> typed;
        bool pays;
    };
    // The customer owes nothing; 1.2.3 does not read as a number, and 0.5 is not what is due.
    const Case cases[] = {
        {{"K1", "Dot", "K2", "Dot", "K3"}, false}, {{"Dot"}, false}, {{"Dot", "K5"}, false}, {{"K0"}, true}};
    for (const Case& c : cases) {
        // Eight backspaces clear even a full display. They go straight to the handler, which
        // avoids the wait that comes with each click.
        for (int i = 0; i < 8; ++i) ui->TerminalScreen->HandleButton(TerminalButtonType::BACKSPACE, 0);
        for (const char* key : c.typed) Click(keys + key);
        Click("UI/Terminal/Window/Confirm");
        EXPECT_EQ(till->IsPaymentOpen(), !c.pays) << ui->TerminalScreen->CurrentValue();
    }
    // The payment closes at once, but the screen needs a moment to hide.
    RunSeconds(0.4f);
    EXPECT_FALSE(ui->TerminalScreen->IsVisible());
    EXPECT_EQ(payer->leaves, 1);
}

TEST_F(PaymentScreensTest, BillsAndCoinsAddTheirValueAndTheGivenAmountTurnsGreenWhenRight) {
    till->StartPayment(CheckoutType::Cash);
    RunSeconds(0.4f);
    EXPECT_TRUE(ui->GiveChangeScreen->IsVisible());
    EXPECT_EQ(TextOf("UI/GiveChange/Window/Bills/B10/Label"), "$10");
    EXPECT_EQ(TextOf("UI/GiveChange/Window/Coins/C25/Label"), "25C");
    Click("UI/GiveChange/Window/Bills/B10");
    Click("UI/GiveChange/Window/Coins/C25");
    // 10 from the bill plus 0.25 from the coin.
    EXPECT_FLOAT_EQ(till->CurrentChange(), 10.25f);
    Click("UI/GiveChange/Window/Buttons/Reset");
    EXPECT_FLOAT_EQ(till->CurrentChange(), 0);

    // What is due depends on the note the customer drew; hand it in cents.
    const float due = till->RequiredChange();
    WorldLabel& giving = *FindObject("Till/Cash/Giving")->GetComponent<WorldLabel>();
    int cents = static_cast<int>(std::lround(due * 100));
    // Leaves between 1 and 100 cents for the coins below. For 5.00 due, that is four one-dollar
    // bills, then 99 coins and one cent held back. With nothing due, both loops are skipped.
    for (; cents > 100; cents -= 100) Click("UI/GiveChange/Window/Bills/B1");
    for (; cents > 1; --cents) Click("UI/GiveChange/Window/Coins/C1");
    if (cents == 1) {
        // Red at full strength means the amount is wrong. The last cent is kept back so the change
        // from red to green can be seen on a single coin.
        EXPECT_EQ(giving.style.color.value().r, 1) << "a cent short is not the change due";
        Click("UI/GiveChange/Window/Coins/C1");
    }
    EXPECT_NEAR(till->CurrentChange(), due, 0.001f);
    EXPECT_EQ(giving.style.color.value().g, 1);
    // Green alone would also match yellow or white, so the red part is checked to be zero as well.
    EXPECT_EQ(giving.style.color.value().r, 0);
    // A hundred dollars due fill the pile, which then takes no more.
    if (till->CanGiveMoreChange()) {
        Click("UI/GiveChange/Window/Coins/C1");
        EXPECT_EQ(giving.style.color.value().r, 1) << "a cent too much is not the change due";
    }
    // Confirms even when a cent too much lies on the pile: an overpaid customer is accepted and
    // the payment closes.
    Click("UI/GiveChange/Window/Buttons/Confirm");
    RunSeconds(0.4f);
    EXPECT_FALSE(ui->GiveChangeScreen->IsVisible());
    EXPECT_FALSE(till->IsPaymentOpen());
}

TEST_F(PaymentScreensTest, ACashiersSaleLeavesThePlayersActionBarAlone) {
    ActionData& carry = Load<ActionData>("templates/interactables/actions/leave");
    const std::vector<ActionData*> shown{&carry};
    for (bool cashier : {true, false}) {
        SCOPED_TRACE(cashier ? "a cashier serves" : "the player served");
        // Shown anew in each round, so the second does not depend on what the first left on
        // screen.
        ui->ShowAvailableActions(&shown);
        RunSeconds(0.4f);
        ASSERT_TRUE(TextShown("Leave"));
        till->SetOccupiedByWorker(cashier);
        till->AddToQueue(*payer);
        till->StartCheckout(*payer);
        // Nothing lies unscanned, so the sale goes through in one call. What differs between the
        // rounds is only who serves.
        ASSERT_TRUE(till->AutoProceedWithPayment());
        RunSeconds(0.4f);
        // The player stood elsewhere: a sale of their own shows their seat's actions, none.
        EXPECT_EQ(TextShown("Leave"), cashier);
    }
}

TEST_F(PaymentScreensTest, EachPaymentHintsAtWhatToDoAndAWrongOneStaysInRed) {
    Widget& line = Widget::Of(*FindObject("UI/Messages/Lines/Hint"));
    // Reads the label afresh on each call, as the text changes during the test.
    const auto hint = [] { return TextOf("UI/Messages/Lines/Hint/Label"); };
    till->StartPayment(CheckoutType::Card);
    RunSeconds(0.4f);
    EXPECT_EQ(hint(), "Type the amount due on the card terminal.");
    EXPECT_EQ(line.Offset().x, MessageScreen::leftShift) << "beside the terminal";
    // Zero is due, so 5 is a wrong amount that still reads as a number.
    Click("UI/Terminal/Window/Keys/K5");
    Click("UI/Terminal/Window/Confirm");
    // Long enough to show that the correction stays up until the player acts on it.
    RunSeconds(5);
    EXPECT_TRUE(line.object().IsActive());
    EXPECT_EQ(hint(), "That is not the amount due. Type it again.");
    // The correction at the terminal sits in the middle, unlike the first hint, which was shifted
    // aside.
    EXPECT_EQ(line.Offset().x, 0);
    // Removes the 5, so that the next key makes the entry 0 and not 50.
    ui->TerminalScreen->HandleButton(TerminalButtonType::BACKSPACE, 0);
    Click("UI/Terminal/Window/Keys/K0");
    Click("UI/Terminal/Window/Confirm");
    ASSERT_FALSE(till->IsPaymentOpen());

    // The finished sale took the customer off the counter, so the same one queues again for the
    // cash round.
    till->AddToQueue(*payer);
    till->StartCheckout(*payer);
    till->StartPayment(CheckoutType::Cash);
    RunSeconds(0.4f);
    EXPECT_EQ(hint(), "Give back the change shown on the till.");
    EXPECT_EQ(line.Offset().x, MessageScreen::leftShift);
    // Confirms with an empty pile, which is short of the change due and must bring up the
    // correction.
    Click("UI/GiveChange/Window/Buttons/Confirm");
    RunSeconds(5);
    EXPECT_EQ(hint(), "That is not enough change yet.");
    EXPECT_EQ(line.Offset().x, MessageScreen::leftShift) << "beside the drawer";
}

}  // namespace
}  // namespace ink
