/*
 * Plays a tattoo painted by the player from start to result, with the game's real screens and save
 * data around the tattooing manager. The fixture starts the game and hands out customers who wish
 * for a design of two halves; painting one half makes a known score of 0.5. Tests start the
 * painting, fill the canvas directly, press the screens' buttons and then look at the customer,
 * the chair, the save and the sounds. They cover the hand-in, its refusal, going back, a reset and
 * the paid finish. Two small tests at the end check the rating and the accuracy text.
 */
#include <algorithm>
#include <chrono>
#include <memory>

#include "TattooCanvasFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/image/Texture.h"
#include "engine/input/Input.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/core/SoundEngine.h"
#include "game/save/DataSaver.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/tattoo/TattooingClient.h"
#include "game/tattoo/TattooingManager.h"
#include "game/tattoo/screens/TattooingScreen.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/IncomeBonusScreen.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/MessageScreen.h"
#include "game/ui/shop/NextDeliveryScreen.h"
#include "game/ui/shop/ShopScreen.h"

namespace ink {
namespace {

/// The player's painting of a tattoo, from the tap on the chair to the customer's result: the save, the sounds, the
/// game manager with every screen, the tattooing manager with its camera and the game's canvas, and customers who
/// wish for the small test design of two halves. A customer sits in no chair unless a test gives it one.
class TattooingManagerTest : public TattooCanvasTest {
protected:
    // The object called Brush is empty here, because these tests paint with Fill and not through
    // presses on the skin. The close-up camera starts switched off, so a test can see the manager
    // switch it on and off again.
    TattooingManagerTest() {
        Spawn(R"({ "children": [
            { "template": "test/game-boot",
              "overrides": { "GameManager": { "components": { "GameManager": { "mainUIManager": "UI" } } } } },
            { "name": "UI", "template": "screens/ui" },
            { "name": "AdvertisingManager", "components": { "AdvertisingManager": {} } },
            { "name": "TattooingManager",
              "components": { "TattooingManager": {
                "camera": "Close-up", "tattooPrefab": "templates/tattoo/canvas", "brush": "Brush",
                "spawnedTattooOffset": [0, 0, 1.6],
                "brushSizesData": ["data/tattoos/sizes/fine", "data/tattoos/sizes/small", "data/tattoos/sizes/medium",
                                   "data/tattoos/sizes/large"],
                "brushColors": ["data/tattoos/colors/black", "data/tattoos/colors/red", "data/tattoos/colors/yellow",
                                "data/tattoos/colors/green", "data/tattoos/colors/blue", "data/tattoos/colors/purple"] } },
              "children": [
                { "name": "Close-up", "active": false, "components": { "Camera": { "depth": 5, "cullingMask": [14] } },
                  "children": [ { "name": "Brush" } ] } ] } ] })");
        // The save has to be loaded before the screens are shown and before a test reads or
        // changes premium, tattoos or checkouts.
        DataSaver::Instance->LoadData(true);
        ui = FindObject("UI")->GetComponent<MainUIManager>();
        // Takes the black fade away and shows the screens of normal play, the state to which the
        // game returns after a tattoo.
        ui->HideBlackFade();
        ui->ShowInGame();
        RunSeconds(0.3f);
    }

    TattooingManager& Manager() { return *TattooingManager::Instance; }
    TattooingScreen& Screen() { return *ui->TattooingScreen; }
    AcceptOrRejectGenericDialog& Dialog() { return *ui->EndTattooingScreen; }

    // Makes a customer with nothing but its wish and no chair. Tests may call this more than once,
    // since they work with the reference returned and never look the object up by name.
    TattooingClient& Customer() {
        SceneObject& customer = Spawn(R"({ "name": "Customer", "components": { "TattooingClient": {} } })");
        TattooingClient& client = *customer.GetComponent<TattooingClient>();
        client.WantedTattooData(&Load<TattooData>("test-art/halves"));
        return client;
    }
    /// The tap on the chair, until the player can paint.
    void StartPainting(TattooingClient& customer) {
        // Goes through the game manager and not straight to the tattooing manager, so the screens
        // are switched as in play.
        GameManager::Instance->StartTattooing(customer);
        WaitUntilPainting();
    }
    void WaitUntilPainting() {
        // The limit is real time and not a number of frames: frames run as fast as the machine
        // allows, while making the canvas ready may take real time.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Both conditions are needed. The painting can already have begun while it is still paused
        // for the canvas.
        while (!(Manager().WhileTattooing() && !Manager().Paused()) && std::chrono::steady_clock::now() < giveUp) {
            RunFrames(1);
        }
        ASSERT_TRUE(Manager().WhileTattooing() && !Manager().Paused()) << "the canvas was not ready in twenty seconds";
        RunSeconds(0.3f);
    }
    // May be called only while a tattoo is open; after a hand-in the manager has no current
    // tattoo, and HasCurrentTattoo has to be asked instead.
    Tattoo& Canvas() { return *Manager().CurrentTattoo(); }
    /// Paints the red half whole: half the design.
    void PaintHalf() { Fill(Canvas(), {10, 30}, {50, 70}, Ink("red")); }

    /// Presses a button of the screens through the interface and lets its release bounce play.
    void Tap(const std::string& path) {
        // Presses the middle of the widget through the input service, so a button that is hidden
        // or covered does not react as it would to a direct call. Down and up come without a frame
        // between.
        const Vec2 at = Widget::Of(*FindObject(path)).ScreenRect().Center();
        Service<Input>().OnFingerDown(7, at);
        Service<Input>().OnFingerUp(7, at);
        RunFrames(1);
        RunSeconds(0.3f);
    }
    /// Next, then the dialog's answer, and the check's second.
    void HandIn(bool confirm = true) {
        // Plays the whole hand-in. The dialog must be up before its buttons are pressed, which the
        // ASSERT makes sure of.
        Tap("Tattooing/Tools/Next");
        ASSERT_TRUE(Dialog().IsVisible());
        Tap(confirm ? "EndTattooDialog/Window/Buttons/Accept" : "EndTattooDialog/Window/Buttons/Reject");
        // The check takes a second, and 1.3 s leaves room for it to end. Going back has no check,
        // so nothing is waited for.
        if (confirm) RunSeconds(1.3f);
    }

    /// The interface sound that played last.
    const AudioClip* LastInterfaceSound() {
        // Reads the clip that the interface source was given last, so an earlier sound, such as a
        // button's click, is replaced by a later one.
        return SoundEngine::Instance->GetBank(ClipType::UI_EFFECT)->Source()->Clip();
    }
    // Clips are compared by address, which works because loading the same name again gives the
    // same object.
    static const AudioClip* Sound(const std::string& name) { return &Load<AudioClip>("sounds/" + name); }
    static bool Paintable(Tattoo& canvas) {
        // One disabled sprite is enough to make the canvas unpaintable, so a canvas that is only
        // partly locked does not pass for a working one.
        for (PaintableSprite* sprite : canvas.GetComponentsInChildren<PaintableSprite>()) {
            if (!sprite->IsEnabled()) return false;
        }
        return true;
    }
    std::string AccuracyShown() { return FindObject("Tattooing/Design/Accuracy")->GetComponent<Label>()->Text(); }

    /// The interstitials asked of the services library, which is not started here and says so to each.
    int InterstitialRequests() const {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
            return line.find("OrvexAdsManager is not initialized!") != std::string::npos;
        }));
    }

    MainUIManager* ui = nullptr;
    // As a member it is made before the body of the constructor runs, so it catches the log from
    // the start of the scene onwards. The request counts in the tests are therefore totals.
    LogCapture log;
};

TEST_F(TattooingManagerTest, AHandInGivesTheCustomerTheRatedResultAndReleasesThePlayer) {
    TattooingClient& customer = Customer();
    StartPainting(customer);
    // The state during painting is checked first, so that the opposite values after the hand-in
    // show a real change.
    EXPECT_TRUE(Manager().TattooingByPlayer);
    EXPECT_TRUE(FindObject("Close-up")->IsActive());
    EXPECT_TRUE(Screen().IsVisible());
    EXPECT_FALSE(FindObject("SettingsButton")->IsActive()) << "the top buttons make way for the painting";
    EXPECT_EQ(Canvas().Data(), &Load<TattooData>("test-art/halves"));
    EXPECT_TRUE(Paintable(Canvas()));

    PaintHalf();
    HandIn();
    EXPECT_EQ(LastInterfaceSound(), Sound("ui-notification"));
    EXPECT_FALSE(Dialog().IsVisible());
    // After the hand-in the manager must hold no canvas and must no longer count the player as
    // tattooing, or the next tap on a chair would find it busy.
    EXPECT_FALSE(Manager().HasCurrentTattoo());
    EXPECT_FALSE(Manager().TattooingByPlayer);
    EXPECT_FALSE(FindObject("Close-up")->IsActive());
    EXPECT_FALSE(Screen().IsVisible());
    EXPECT_TRUE(FindObject("SettingsButton")->IsActive());

    ASSERT_TRUE(customer.HasDoneTattoo());
    EXPECT_EQ(customer.DoneTattooData(), &Load<TattooData>("test-art/halves"));
    // Half the design is exactly the lowest score that is still rated Good, so this also runs
    // along the edge of the rating.
    EXPECT_NEAR(customer.DoneTattooScore(), 0.5f, 1e-4f);
    EXPECT_EQ(customer.DoneTattooQuality(), TattooQuality::Good);
    // The original is the design's finished picture, kept beside the player's own so that the two
    // can be compared.
    EXPECT_EQ(customer.OriginalSprite().get(), &Load<const Texture>("test-art/final"));
    ASSERT_TRUE(customer.DoneSprite());
    // Pixel (20, 40) lies in the half that was filled and (70, 40) in the other one. The second
    // has to stay transparent: the picture shows what was painted and not the design.
    EXPECT_EQ(customer.DoneSprite()->Pixels().At(20, 40), Pixel::From(Ink("red"))) << "the player's own strokes";
    EXPECT_EQ(customer.DoneSprite()->Pixels().At(70, 40).a, 0);
    EXPECT_EQ(Manager().LastDoneTattooData, &Load<TattooData>("test-art/halves"));
    EXPECT_EQ(DataSaver::Instance->GetDoneTattoosCount(), 1);
    EXPECT_EQ(DataSaver::Instance->GetExperience(), 1);
    EXPECT_EQ(InterstitialRequests(), 1) << "an interstitial is asked for, whatever the checkouts";
}

TEST_F(TattooingManagerTest, ATattooAtAChairStandsTheCustomerUpWhereItSatDownAndLeavesTheChairToBeCleaned) {
    // A floor, and the player's eye; the customer sat down coming from the chair's left, at x 1.
    Spawn(R"({ "children": [
        { "name": "Walkable Floor", "components": { "NavSurface": { "layers": [11], "walkable": [11],
                                                                     "center": [0, 1, 0], "size": [10, 4, 10],
                                                                     "buildOnStart": true } } },
        { "name": "Floor", "layer": 11, "components": { "BoxCollider": { "size": [8, 0.2, 8], "center": [0, -0.1, 0] } } },
        { "name": "Eye", "components": { "Camera": { "main": true } } } ] })");
    // The chair stands at x 2 with move points at 1 and 2.9. An eye at (1.2, 0.2) is only about
    // 0.28 away from the first point, so the customer cannot stand up there; an eye at x -3 is 4
    // units off.
    const struct {
        Vec3 eye;
        bool wallBeyondTheChair;
        float standsAt;
    } cases[] = {
        {{-3, 1.6f, 0}, false, 1},          // the player keeps a step away: where the customer came from
        {{1.2f, 1.6f, 0.2f}, false, 2.9f},  // the player stands there: the chair's other side
        {{1.2f, 1.6f, 0.2f}, true, 1},      // unless that lies beyond a wall
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standsAt);
        FindObject("Eye")->transform().SetPosition(c.eye);
        // The wall reaches from x 2.4 to 2.6, between the chair and its right move point. It is
        // never removed, so this case has to stay the last.
        if (c.wallBeyondTheChair) {
            Spawn(R"({ "name": "Wall", "position": [2.5, 0, 0],
                       "components": { "NavObstacle": { "size": [0.2, 2, 10] } } })");
        }
        SceneObject& seat = Spawn(R"({ "name": "Chair", "position": [2, 0, 0],
            "components": { "TattooingChairFurniture": { "sitPoint": "Seat", "movePoints": ["Left", "Right"] } },
            "children": [ { "name": "Seat", "position": [0, 0.45, 0] }, { "name": "Left", "position": [-1, 0, 0] },
                          { "name": "Right", "position": [0.9, 0, 0] } ] })");
        // Lets the new chair, and the wall if there is one, take their place in the world before
        // the customer is seated.
        RunFrames(2);
        TattooingChairFurniture& chair = *seat.GetComponent<TattooingChairFurniture>();
        TattooingClient& customer = Customer();
        // Has to come before the customer sits, because the place it sat down from is the first
        // choice for getting up.
        customer.transform().SetPosition({1, 0, 0});
        // The customer and the chair are linked in both directions, and then the incoming customer
        // is seated, in the order that the walk to a chair would bring.
        customer.TargetTattooingChair(&chair);
        chair.AddIncomingClient(customer);
        chair.SitClient(customer);

        chair.StartTattooingByPlayer();
        EXPECT_TRUE(chair.IsPlayerDoingTattoo());
        EXPECT_FALSE(chair.WaitForServe());
        // The chair starts the painting itself here, so this only waits and does not call
        // StartPainting.
        WaitUntilPainting();
        PaintHalf();
        HandIn();
        ASSERT_TRUE(customer.HasDoneTattoo());
        // Three separate marks have to change at the end: the player's work is over, the seat is
        // empty and the chair is dirty. The dirt is what still keeps it from being available.
        EXPECT_FALSE(chair.IsPlayerDoingTattoo()) << "the chair may be tapped again";
        EXPECT_FALSE(chair.HasSittingPlayer());
        EXPECT_TRUE(chair.IsDirty());
        EXPECT_FALSE(chair.IsAvailable()) << "nobody is sent to it before it is cleaned";
        const Vec3 stood = customer.transform().Position();
        // Only the place on the floor counts, so the height is taken out before the distance is
        // measured.
        EXPECT_LT(Distance(Vec3{stood.x, 0, stood.z}, Vec3{c.standsAt, 0, 0}), 0.05f);
        // Each case gets its own chair and customer. The old ones go first, as a second chair in
        // the same spot would disturb the next case.
        Destroy(seat);
        Destroy(customer.object());
        RunFrames(1);
    }
}

TEST_F(TattooingManagerTest, AnUnpaintedHandInIsRefusedAndTheLastCustomerKeepsItsPicture) {
    TattooingClient& first = Customer();
    // The first customer is served fully, so that a finished picture exists when the second one's
    // hand-in fails.
    StartPainting(first);
    PaintHalf();
    HandIn();
    const std::shared_ptr<const Texture> firstPicture = first.DoneSprite();
    ASSERT_TRUE(firstPicture);
    const std::weak_ptr<const Texture> held = firstPicture;

    TattooingClient& second = Customer();
    StartPainting(second);
    Tattoo* canvas = &Canvas();
    // Calls the handler directly, because with the dialog open a second tap on the button might
    // not reach it.
    Manager().OnNextClick();
    Manager().OnNextClick();  // the dialog is up: painting is paused, and a second Next changes nothing
    RunSeconds(0.3f);
    Tap("EndTattooDialog/Window/Buttons/Accept");
    // The tap has let 0.3 s pass, so the check of one second is still running and the canvas is
    // locked.
    EXPECT_FALSE(Paintable(*canvas)) << "checking";
    RunSeconds(1.3f);
    EXPECT_EQ(LastInterfaceSound(), Sound("ui-wrong"));
    EXPECT_FALSE(Dialog().IsVisible());
    // The address is the same as before, so the refusal returns to the existing canvas and does
    // not make a new one.
    EXPECT_EQ(&Canvas(), canvas) << "painting goes on where it was";
    EXPECT_TRUE(Manager().WhileTattooing());
    EXPECT_TRUE(Paintable(*canvas));
    EXPECT_FALSE(second.HasDoneTattoo());
    // Still the one tattoo of the first customer: a refused hand-in is not counted.
    EXPECT_EQ(DataSaver::Instance->GetDoneTattoosCount(), 1);

    EXPECT_FALSE(Manager().LastDoneTattooSprite) << "the manager lets its picture go";
    EXPECT_FALSE(held.expired()) << "the customer at the till still shows it";
    EXPECT_EQ(first.DoneSprite()->Pixels().At(20, 40), Pixel::From(Ink("red")));

    // Painted now, the next hand-in passes.
    PaintHalf();
    HandIn();
    EXPECT_TRUE(second.HasDoneTattoo());
    // Each customer needs a picture of its own; a shared one would change what the first customer
    // shows.
    EXPECT_NE(second.DoneSprite(), first.DoneSprite());
}

TEST_F(TattooingManagerTest, GoingBackResumesTheSameCanvasWithTheSameBrush) {
    StartPainting(Customer());
    // The buttons count from 1 and the manager from 0: Ink5 is the fifth colour in the list, blue,
    // and Needle3 is level 2.
    Tap("Tattooing/Tools/Inks/Ink5");
    Tap("Tattooing/Tools/Needles/Needle3");
    EXPECT_EQ(Manager().GetBrushColor(), Ink("blue"));
    EXPECT_EQ(Manager().GetBrushLevel(), 2);
    Tattoo* canvas = &Canvas();
    PaintHalf();

    // Answers the dialog with Reject, which returns to the painting without a check.
    HandIn(false);
    EXPECT_FALSE(Dialog().IsVisible());
    EXPECT_EQ(&Canvas(), canvas);
    EXPECT_TRUE(Manager().WhileTattooing());
    EXPECT_TRUE(Paintable(*canvas));
    // The strokes have to survive the dialog, not just the canvas object.
    EXPECT_NEAR(canvas->GetScore(), 0.5f, 1e-4f);
    EXPECT_EQ(Manager().GetBrushColor(), Ink("blue"));
    EXPECT_EQ(Manager().GetBrushLevel(), 2);
    EXPECT_TRUE(FindObject("Tattooing/Tools/Inks/Ink5/Selected")->IsActive());
    Tap("Tattooing/Tools/Next");
    EXPECT_TRUE(Dialog().IsVisible()) << "Next works again";
}

TEST_F(TattooingManagerTest, AResetStartsTheSameDesignForTheSameCustomerAfreshWithTheFirstInkAndNeedle) {
    TattooingClient& customer = Customer();
    StartPainting(customer);
    // Picks an ink and a needle other than the first, since otherwise the return to index 0 could
    // not be seen.
    Tap("Tattooing/Tools/Inks/Ink2");
    Tap("Tattooing/Tools/Needles/Needle4");
    PaintHalf();
    // The label is refreshed only every so many frames, so this waits for one full round. It is
    // green because the score rose from 0 to 0.5.
    RunFrames(TattooingScreen::accuracyEveryFrames);
    EXPECT_EQ(AccuracyShown(), "Accuracy: <color=green>50%</color>");
    // Kept only to compare addresses with the new canvas; after the reset it must not be followed.
    Tattoo* before = &Canvas();
    const int premium = DataSaver::Instance->GetPremium();

    Tap("Tattooing/Design/Reset");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits for both: another canvas in place of the old one and the end of the pause. The new
    // canvas is not ready as soon as it is made.
    while ((Manager().CurrentTattoo() == before || Manager().Paused()) && std::chrono::steady_clock::now() < giveUp) {
        RunFrames(1);
    }
    RunSeconds(0.3f);
    // The loop would also end with no canvas at all, and Canvas() below could not be used then.
    ASSERT_NE(Manager().CurrentTattoo(), nullptr);
    EXPECT_NE(&Canvas(), before);
    EXPECT_EQ(Canvas().Data(), &Load<TattooData>("test-art/halves"));
    EXPECT_EQ(Manager().tattooingClient.get(), &customer);
    EXPECT_FALSE(Canvas().Activated());
    EXPECT_EQ(Canvas().GetScore(), 0);
    EXPECT_TRUE(Paintable(Canvas()));
    EXPECT_EQ(Manager().GetBrushColorIndex(), 0);
    EXPECT_EQ(Manager().GetBrushLevel(), 0);
    EXPECT_TRUE(FindObject("Tattooing/Tools/Inks/Ink1/Selected")->IsActive());
    EXPECT_FALSE(FindObject("Tattooing/Tools/Inks/Ink2/Selected")->IsActive());
    // The score is 0 and so is the remembered one. Had the old 0.5 been kept, the text would be
    // red for a fall.
    EXPECT_EQ(AccuracyShown(), "Accuracy: 0%") << "from its first value again, untagged at 0";
    EXPECT_EQ(DataSaver::Instance->GetPremium(), premium) << "a reset is free";
    // Gives the destruction of the old canvas time to take effect before the children are counted.
    RunFrames(2);
    EXPECT_EQ(FindObject("Close-up")->transform().Children().size(), 2u)
        << "the old canvas is gone: the brush and one canvas";
}

TEST_F(TattooingManagerTest, FinishingAtOnceTakesFivePremiumOrOpensTheBank) {
    // One below the price and exactly the price: the smallest balance that is enough must pass and
    // leave nothing.
    for (const int premium : {4, 5}) {
        SCOPED_TRACE(premium);
        // Brings the balance to zero first, whatever the save or the round before left, and then
        // adds the amount to be tested.
        DataSaver::Instance->DecreasePremium(DataSaver::Instance->GetPremium());
        DataSaver::Instance->IncreasePremium(premium);
        TattooingClient& customer = Customer();
        StartPainting(customer);
        Tattoo* canvas = &Canvas();
        Tap("Tattooing/Design/Auto");
        if (premium < TattooingManager::autoCompletePrice) {
            EXPECT_EQ(LastInterfaceSound(), Sound("ui-wrong")) << "after the button's click";
            EXPECT_TRUE(ui->ShopScreen->IsVisible()) << "the bank opens";
            // A refused purchase takes nothing and leaves the canvas open for painting.
            EXPECT_EQ(DataSaver::Instance->GetPremium(), premium);
            EXPECT_EQ(&Canvas(), canvas);
            EXPECT_TRUE(Paintable(*canvas));
            EXPECT_TRUE(Manager().WhileTattooing());
            // The shop has to be closed and this tattoo handed in, because the next round starts a
            // painting of its own.
            ui->ShopScreen->Hide();
            PaintHalf();
            HandIn();
        } else {
            // The price is taken at the tap and not when the tattoo is handed in.
            EXPECT_EQ(DataSaver::Instance->GetPremium(), 0);
            EXPECT_FALSE(Paintable(*canvas));
            // The design is revealed without being painted, so the score of the canvas would be
            // too low; the label has to show the full result.
            EXPECT_EQ(AccuracyShown(), "Accuracy: 100%")
                << "the revealed design reads what it earns, not the bare canvas";
            RunSeconds(0.5f);
            EXPECT_EQ(AccuracyShown(), "Accuracy: 100%") << "until it is handed in";
            // The finished design is shown for a while before it is handed in by itself. The waits
            // and the tap's 0.3 s add up to 2.3 s, and nobody presses Next.
            RunSeconds(1.5f);
            EXPECT_EQ(LastInterfaceSound(), Sound("ui-notification"));
            ASSERT_TRUE(customer.HasDoneTattoo());
            EXPECT_EQ(customer.DoneTattooScore(), 1);
            EXPECT_EQ(customer.DoneTattooQuality(), TattooQuality::Awesome);
            // The customer gets the design's icon itself, as after a worker's tattoo, because no
            // strokes of the player exist.
            EXPECT_EQ(customer.DoneSprite().get(), Load<TattooData>("test-art/halves").Icon());
            EXPECT_FALSE(Manager().HasCurrentTattoo());
            EXPECT_FALSE(Screen().IsVisible());
        }
    }
}

TEST_F(TattooingManagerTest, WhileThePlayerPaintsHintsErrorsTheDeliveryNoticeAndACashiersInterstitialKeepQuiet) {
    // The next sale is the tenth, which asks for an interstitial.
    for (int sale = 0; sale < 9; ++sale) DataSaver::Instance->IncreaseCheckouts();
    // Shown before the painting begins, so that the test can tell a screen that was put away from
    // one that was asked for meanwhile.
    ui->IncomeBonusScreen->Show();
    RunSeconds(0.5f);
    StartPainting(Customer());
    EXPECT_FALSE(ui->IncomeBonusScreen->IsVisible());
    // Four calls that would each show or request something in normal play. They are made while the
    // canvas is open and must leave no trace on the screen.
    ui->ShowInteractionInfo("Shelf", "", false);
    ui->ShowErrorMessage("Not enough", false, 2);
    ui->NextDeliveryScreen->ShowDeliveryReady();
    GameManager::Instance->OnCheckoutCompleted(2, 2, 1, {});
    RunSeconds(0.5f);
    EXPECT_FALSE(FindObject("Messages/Lines/Hint")->IsActive());
    EXPECT_FALSE(ui->NextDeliveryScreen->IsVisible());
    // This was the tenth sale, which would ask for an interstitial at any other time.
    EXPECT_EQ(InterstitialRequests(), 0) << "the cashier's sale asks for no interstitial";

    PaintHalf();
    HandIn();
    EXPECT_TRUE(ui->IncomeBonusScreen->IsVisible()) << "what was showing comes back";
    // A notice that came during the painting is dropped and not kept for later, whereas a screen
    // that was already open is restored.
    EXPECT_FALSE(ui->NextDeliveryScreen->IsVisible()) << "and only that";
    EXPECT_EQ(InterstitialRequests(), 1) << "the hand-in's";
    GameManager::Instance->OnCheckoutCompleted(2, 2, 1, {});
    // The request held back at the tenth sale is not lost: the next sale outside the painting
    // makes it.
    EXPECT_EQ(InterstitialRequests(), 2) << "the eleventh sale's";
}

TEST(TattooQualityTest, TheScoreIsRatedBadBelowAHalfAndAwesomeFromThreeQuarters) {
    // Both limits belong to the better rating: 0.5 is already Good and 0.75 already Awesome, and
    // the values just below them are not.
    const std::pair<float, TattooQuality> cases[] = {
        {0, TattooQuality::Bad},        {0.4999f, TattooQuality::Bad},   {0.5f, TattooQuality::Good},
        {0.7499f, TattooQuality::Good}, {0.75f, TattooQuality::Awesome}, {1, TattooQuality::Awesome},
    };
    for (const auto& [score, quality] : cases) EXPECT_EQ(TattooingManager::GetTattooQuality(score), quality) << score;
}

TEST(TattooAccuracyTest, TheAccuracyIsAWholePercentRoundedToEvenAndColouredByItsChange) {
    // A score of 0.125 is 12.5 percent and becomes 12, where rounding halves up would give 13;
    // 13.5 becomes 14 either way. The colour comes from comparing the score with the last one:
    // green for a rise, red for a fall and no tag when they are equal.
    const struct {
        float score, last;
        const char* shown;
    } cases[] = {
        {0, 0, "Accuracy: 0%"},
        {0.125f, 0, "Accuracy: <color=green>12%</color>"},
        {0.135f, 0.125f, "Accuracy: <color=green>14%</color>"},
        {0.135f, 0.135f, "Accuracy: 14%"},
        {0.1f, 0.135f, "Accuracy: <color=red>10%</color>"},
        {1, 0.5f, "Accuracy: <color=green>100%</color>"},
    };
    for (const auto& c : cases) EXPECT_EQ(TattooingScreen::AccuracyText("Accuracy", c.score, c.last), c.shown);
}

}  // namespace
}  // namespace ink
