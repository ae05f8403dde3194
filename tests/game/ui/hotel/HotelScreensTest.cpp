// The hotel's screens in the shipped game, on its own wing: the rent editor and its surcharge, the offer to clean a
// dirty room at once, the rooms' rows and the reception tiles of the shop computer.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Numbers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/hotel/Garbage.h"
#include "game/hotel/HotelUpgradeData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/reporting/AdvertisingManager.h"
#include "game/save/DataSaver.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/ActionsScreen.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/AutoCleanRoomScreen.h"
#include "game/ui/hotel/EditRoomPriceScreen.h"
#include "game/ui/hotel/RoomEntry.h"
#include "game/ui/hotel/RoomsStoreView.h"
#include "game/ui/shop/ShopScreen.h"
#include "support/HotelTest.h"

namespace ink {
namespace {

// Puts the player into the running game with the hotel's first floor set up. The helpers stand in
// for what a player or a finished video would do, so that tests set diamonds and dirt, act on a
// screen and then read the save, the room and the labels.
class HotelScreensTest : public HotelTest {
protected:
    HotelScreensTest() {
        InitializeFirstFloor();
        UI().ShowInGame();
        RunSeconds(0.5f);
    }

    static MainUIManager& UI() { return *GameManager::Instance->mainUIManager; }
    static int Premium() { return DataSaver::Instance->GetPremium(); }
    /// Gives or takes diamonds until the player has `amount`.
    static void SetPremium(int amount) {
        // Goes through the game manager's own calls and makes none when the amount fits already;
        // at most one of the two lines acts.
        const int now = Premium();
        if (amount > now) GameManager::Instance->IncreasePremium(amount - now);
        if (amount < now) GameManager::Instance->DecreasePremium(now - amount);
    }
    static std::string TextOf(const std::string& path) { return FindObject(path)->GetComponent<Label>()->Text(); }
    /// The interface sound heard last.
    static const AudioClip* LastUISound() {
        // Reads the clip left on the interface bank's source. Tests compare it by address with
        // Sound, which relies on Load handing out the clip object that the bank plays.
        return SoundEngine::Instance->GetBank(ClipType::UI_EFFECT)->Source()->Clip();
    }
    static const AudioClip* Sound(const std::string& name) { return &Load<AudioClip>("sounds/" + name); }
    // The shop screen has several pages, so being visible is not enough; the bank's page must be
    // the active one.
    static bool BankShown() { return UI().ShopScreen->IsVisible() && FindObject("PageBank")->IsActive(); }

    static int Experience() { return DataSaver::Instance->GetExperience(); }
    static void Click(const std::string& path) { FindObject(path)->GetComponent<Button>()->Click(); }

    /// Sets the room up again with garbage on its first `pieces` spots, as a play's "hotel dirty" does.
    static void MakeDirty(HotelRoom& room, int pieces) {
        // Ids count from 0 and the command from 1, so room 0 is passed as "1".
        playtest::RunHotelCommand({"dirty", std::to_string(room.Id() + 1), std::to_string(pieces)});
    }
    /// Picks up every piece of the room's garbage as the player's tap does.
    static void PickUpByHand(HotelRoom& room) {
        // Walks over a copy of the list, because a picked-up piece leaves the room's own list and
        // would upset a loop over it.
        for (const Ref<Garbage>& piece : std::vector<Ref<Garbage>>(room.Garbages())) {
            piece->OnInteractionAction(*InteractionSystem::Instance);
        }
    }
    /// Litters the room with `pieces` and walks the player into it.
    void EnterDirtyRoom(HotelRoom& room, int pieces) {
        // The litter comes first, so the room is dirty at the moment the player enters; the wait
        // lets the offer appear.
        MakeDirty(room, pieces);
        PutPlayerIn(room);
        RunSeconds(0.4f);
    }
    AutoCleanRoomScreen& Offer() { return *UI().AutoCleanRoomScreen; }
    /// What a rewarded video that ran to its end pays.
    static void FinishRoomCleaningVideo() {
        // Reports success straight to the game manager, whether or not a video was asked for;
        // tests also use it for videos that end too late.
        GameManager::Instance->OnRewardedSuccess(RewardedType::AUTO_CLEAN_ROOM, 0);
    }

    EditRoomPriceScreen& Editor() { return *UI().PriceRoomScreen; }
    /// Opens the room's rent editor as its price sign does, and moves the slider to `multiplier`.
    void OpenEditorAt(HotelRoom& room, float multiplier) {
        GameManager::Instance->ShowPriceRoomChangeLabel(room);
        RunSeconds(0.4f);
        // Moved after the editor is open and through the slider itself, so that the surcharge and
        // the rent shown follow from it.
        FindObject("EditRoomPrice/Window/Chosen/Slider")->GetComponent<Slider>()->SetValue(multiplier);
    }
    static std::string Rent(const HotelRoom& room, float multiplier) {
        float perHour = 0;
        float dirt = 0;
        // Takes the expected figure from the room itself, so the test compares the text and does
        // not repeat the formula. The dirt is an output that goes unused, and the invariant
        // culture keeps the decimal point.
        room.GetRentPrice(1, multiplier, perHour, dirt);
        return "$ " + FormatNumber(perHour, "0.00", Culture::Invariant);
    }
};

TEST_F(HotelScreensTest, TheRentEditorChargesItsSurchargeOnceAndLetsTheRentDownForNothing) {
    HotelRoom& room = RoomAt(3);
    SetPremium(10);
    int confirmed = 0;
    // The event is static and the handler writes to a local, so the subscription must be removed
    // at the end of the test; `this` is the key for that.
    EditRoomPriceScreen::OnConfirmPrice.Subscribe(this, [&] { ++confirmed; });

    OpenEditorAt(room, 1.075f);
    EXPECT_EQ(UI().Current(), &Editor()) << "the editor takes the overlay's place";
    EXPECT_TRUE(InteractionSystem::Instance->IsInputLocked());
    EXPECT_EQ(TextOf("EditRoomPrice/Window/Header/Title"), "Room No. 4");
    // Half way from 1.05 to 1.1 is 2.5 of the 5 diamonds and counts as 3, which takes the 10 down
    // to 7 on confirming.
    EXPECT_EQ(Editor().PremiumValue(), 3);
    EXPECT_EQ(TextOf("EditRoomPrice/Window/Facts/Premium/Value"), "<sprite index=1> 3");
    EXPECT_EQ(TextOf("EditRoomPrice/Window/Facts/Rent/Value"), Rent(room, 1.075f));
    EXPECT_NE(Rent(room, 1.075f), Rent(room, 1)) << "the rent shown follows the slider";

    Editor().ConfirmPrice();
    RunSeconds(0.4f);
    EXPECT_EQ(Premium(), 7);
    EXPECT_FLOAT_EQ(room.RentPriceMultiplier(), 1.075f);
    EXPECT_EQ(LastUISound(), Sound("ui-completed"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(Editor().IsVisible());
    EXPECT_EQ(UI().Current(), UI().ActionsScreen.get()) << "back in the game";
    EXPECT_FALSE(InteractionSystem::Instance->IsInputLocked());

    // What was paid for is free again, and so is anything lower, even above the usual rent.
    OpenEditorAt(room, 1.075f);
    EXPECT_EQ(Editor().PremiumValue(), 0);
    FindObject("EditRoomPrice/Window/Chosen/Slider")->GetComponent<Slider>()->SetValue(1.07f);
    EXPECT_EQ(Editor().PremiumValue(), 0);
    // Three steps of 0.01 lead from 1.07 to 1.04. The comparison allows for the rounding that
    // repeated float steps bring.
    Editor().OnDecreaseClick();
    Editor().OnDecreaseClick();
    Editor().OnDecreaseClick();
    EXPECT_NEAR(Editor().Value(), 1.04f, 1e-5f);
    Editor().ConfirmPrice();
    RunSeconds(0.4f);
    EXPECT_EQ(Premium(), 7);
    EXPECT_NEAR(room.RentPriceMultiplier(), 1.04f, 1e-5f);
    // A confirmation without charge still announces itself, so the count goes up although the
    // diamonds do not change.
    EXPECT_EQ(confirmed, 2);
    EditRoomPriceScreen::OnConfirmPrice.Unsubscribe(this);
}

TEST_F(HotelScreensTest, TheEditorsStepsStayWithinTheRentManagersRange) {
    HotelRoom& room = RoomAt(0);
    room.SetRentPriceMultiplier(1.05f);
    OpenEditorAt(room, 1.05f);
    Editor().OnIncreaseClick();
    EXPECT_NEAR(Editor().Value(), 1.06f, 1e-5f);
    EXPECT_EQ(Editor().PremiumValue(), 1) << "a hair below a whole surcharge counts the lower one";
    // Ten more steps would reach 1.16, and the twenty back from 1.1 would reach 0.9; the ends at
    // 1.1 and 1 must hold them.
    for (int step = 0; step < 10; ++step) Editor().OnIncreaseClick();
    EXPECT_FLOAT_EQ(Editor().Value(), 1.1f);
    EXPECT_EQ(Editor().PremiumValue(), 5);
    for (int step = 0; step < 20; ++step) Editor().OnDecreaseClick();
    EXPECT_FLOAT_EQ(Editor().Value(), 1);
    EXPECT_EQ(Editor().PremiumValue(), 0);
    // Closing keeps the rent as it was.
    Editor().Cancel();
    RunSeconds(0.4f);
    // The slider had gone down to 1, so finding 1.05 shows that Cancel dropped the chosen value.
    EXPECT_FLOAT_EQ(room.RentPriceMultiplier(), 1.05f);
    EXPECT_FALSE(InteractionSystem::Instance->IsInputLocked());
}

TEST_F(HotelScreensTest, ShortOfDiamondsTheEditorChargesNothingKeepsTheRentAndOpensTheBank) {
    HotelRoom& room = RoomAt(1);
    // One short of the 3 that the chosen multiplier costs.
    SetPremium(2);
    OpenEditorAt(room, 1.075f);
    ASSERT_EQ(Editor().PremiumValue(), 3);
    Editor().ConfirmPrice();
    RunSeconds(0.6f);
    EXPECT_EQ(Premium(), 2);
    EXPECT_FLOAT_EQ(room.RentPriceMultiplier(), 1);
    EXPECT_EQ(LastUISound(), Sound("ui-wrong"));
    EXPECT_FALSE(Editor().IsVisible());
    EXPECT_TRUE(BankShown());
}

// The offer stands only while there is something to clean: cleaning the room by hand takes it away, and its buttons
// then neither ask for a video nor charge, nor does a video that finishes after the room got clean.
TEST_F(HotelScreensTest, TheCleaningOfferGoesOnceTheRoomIsCleanedByHandAndThenTakesNothing) {
    HotelRoom& room = RoomAt(0);
    SetPremium(10);
    EnterDirtyRoom(room, 3);
    ASSERT_TRUE(Offer().IsVisible());
    EXPECT_EQ(TextOf("AutoCleanRoom/Card/Premium/Label"), "<sprite=1> 5");

    PickUpByHand(room);
    RunSeconds(0.4f);
    ASSERT_FALSE(room.IsDirty());
    EXPECT_FALSE(Offer().IsVisible());

    // Taken after the cleaning by hand, since a finished cleaning brings a point of its own; the
    // comparison covers just the calls below.
    const int experience = Experience();
    // Starts listening once the offer is gone, so a line about a rewarded video can come just from
    // what follows.
    LogCapture log;
    Offer().OnPremiumClicked();
    Offer().OnAdClicked();
    FinishRoomCleaningVideo();
    RunSeconds(0.4f);
    EXPECT_EQ(Premium(), 10);
    EXPECT_EQ(Experience(), experience);
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("rewarded video"), std::string::npos) << line;
}

TEST_F(HotelScreensTest, AWatchedVideoOrFiveDiamondsCleanTheRoomThePlayerStandsIn) {
    struct Case {
        const char* paidWith;
        bool video;
        int premiumAfter;
    };
    for (const Case& c : {Case{"a video", true, 10}, Case{"diamonds", false, 5}}) {
        SCOPED_TRACE(c.paidWith);
        // Both rounds use one room, which the first leaves clean; litter and diamonds are
        // therefore set up again each time.
        HotelRoom& room = RoomAt(1);
        SetPremium(10);
        EnterDirtyRoom(room, 3);
        ASSERT_TRUE(Offer().IsVisible());
        const int experience = Experience();
        if (c.video) {
            Offer().OnAdClicked();
            EXPECT_EQ(AdvertisingManager::Instance->CurrentRewardedType(), RewardedType::AUTO_CLEAN_ROOM);
            // A reward of 0 is asked for, the same amount that FinishRoomCleaningVideo reports.
            EXPECT_EQ(AdvertisingManager::Instance->CurrentReward(), 0);
            EXPECT_TRUE(room.IsDirty()) << "nothing before the video has run";
            FinishRoomCleaningVideo();
        } else {
            Offer().OnPremiumClicked();
        }
        RunSeconds(0.4f);
        EXPECT_FALSE(room.IsDirty());
        EXPECT_TRUE(room.Garbages().empty());
        EXPECT_EQ(Experience(), experience + 2) << "the offer's point and that of the finished cleaning";
        EXPECT_EQ(Premium(), c.premiumAfter);
        EXPECT_FALSE(Offer().IsVisible());
        EXPECT_EQ(LastUISound(), Sound("ui-notification"));
        // Leads the player out so that the next round starts with the player outside the room
        // again.
        PutPlayerOut();
    }
}

TEST_F(HotelScreensTest, TheOfferCleansNothingShortOfDiamondsOrOnceThePlayerHasLeft) {
    HotelRoom& room = RoomAt(0);
    // The offer costs 5, so 4 falls short by one.
    SetPremium(4);
    EnterDirtyRoom(room, 2);
    Offer().OnPremiumClicked();
    RunSeconds(0.6f);
    EXPECT_EQ(Premium(), 4);
    EXPECT_TRUE(room.IsDirty());
    EXPECT_EQ(LastUISound(), Sound("ui-wrong"));
    EXPECT_TRUE(BankShown());
    UI().ShowInGame();

    // The video is asked for inside the room and ends after the player has left; where the player
    // stands at the end decides.
    Offer().OnAdClicked();
    PutPlayerOut();
    EXPECT_FALSE(Offer().IsVisible()) << "leaving the room takes the offer away";
    const int experience = Experience();
    FinishRoomCleaningVideo();
    RunSeconds(0.4f);
    EXPECT_TRUE(room.IsDirty()) << "a video that ends outside the room cleans nothing";
    EXPECT_EQ(Experience(), experience);
}

/// The computer's list of rooms, filled with the hotel's rooms.
class HotelRoomRowsTest : public HotelScreensTest {
protected:
    // Runs after the parent's constructor, so the floor is set up by then. The rooms must be
    // handed over here, as the parent fixture does not fill the list.
    HotelRoomRowsTest() {
        UI().InitHotelRooms(Hotel().Rooms());
        RunFrames(1);
    }

    // Asked for anew at each use, so the count is current after the hotel has grown.
    const std::vector<RoomEntry*>& Rows() { return UI().ShopScreen->HotelRoomsStoreViewView->RoomEntries(); }
    static std::string RowText(RoomEntry& row, const std::string& path) {
        // Looks below the given row, since rows share the names of their parts.
        return row.transform().Find(path)->object().GetComponent<Label>()->Text();
    }
    static Color RowColour(RoomEntry& row, const std::string& path) {
        return row.transform().Find(path)->object().GetComponent<Label>()->GetColor();
    }
};

TEST_F(HotelRoomRowsTest, EachOpenRoomHasARowThatFollowsItsDirtAndTheHotelsNewRooms) {
    ASSERT_EQ(Rows().size(), 2u) << "the first two rooms are open";
    EXPECT_TRUE(FindObject("TabHotelRooms")->IsActive()) << "the filled list shows its tab";
    RoomEntry& row = *Rows()[1];
    HotelRoom& room = RoomAt(1);
    EXPECT_EQ(row.HotelRoom(), &room);
    EXPECT_EQ(RowText(row, "Texts/Title"), "Room 2 - Floor 1");
    EXPECT_EQ(RowText(row, "Texts/Status/Occupied"), "Free");
    EXPECT_EQ(RowText(row, "Texts/Status/Dirty"), "Clean");
    // Taken as the good colour from a clean room; Free must share it, and Dirty must differ from
    // it later on.
    const Color green = RowColour(row, "Texts/Status/Dirty");
    EXPECT_EQ(RowColour(row, "Texts/Status/Occupied"), green);
    EXPECT_EQ(RowText(row, "Texts/Status/Furniture/Count"), std::to_string(room.FurnitureCount()) + "/15");
    EXPECT_EQ(RowText(row, "Texts/Profit"), "$10.00 an hour");
    EXPECT_EQ(RowText(row, "Level/Caption"), "Level:");
    EXPECT_EQ(RowText(row, "Level/Value"), "1");

    // Three pieces of litter, of which the player picks up one: two still lower the rent by a tenth.
    MakeDirty(room, 3);
    room.Garbages().front()->OnInteractionAction(*InteractionSystem::Instance);
    EXPECT_EQ(RowText(row, "Texts/Status/Dirty"), "Dirty");
    EXPECT_NE(RowColour(row, "Texts/Status/Dirty"), green);
    EXPECT_EQ(RowText(row, "Texts/Profit"), "$9.00 an hour");

    LocalizationManager::SelectLocale("de");
    // No frame runs between the change of language and the check, so the row has to rewrite itself
    // at once.
    EXPECT_EQ(RowText(row, "Texts/Title"), "Zimmer 2 - Etage 1");
    EXPECT_EQ(RowText(row, "Texts/Status/Dirty"), "Schmutzig");
    LocalizationManager::SelectLocale("en");
    PickUpByHand(room);
    EXPECT_EQ(RowText(row, "Texts/Status/Dirty"), "Clean");
    EXPECT_EQ(RowText(row, "Texts/Profit"), "$10.00 an hour");

    while (DataSaver::Instance->GetStoreLevel() < 30) DataSaver::Instance->IncreaseStoreLevel();
    // Level and money are raised high enough that the purchase fails on neither. It opens two
    // rooms, and the list grows from 2 to 4 rows without another InitHotelRooms call from the
    // test.
    GameManager::Instance->IncreaseDollars(100000, false);
    ASSERT_TRUE(Hotel().TryBuyNextHotelUpgrade());
    ASSERT_EQ(Rows().size(), 4u);
    EXPECT_EQ(Rows()[3]->HotelRoom(), &RoomAt(3));
    EXPECT_EQ(RowText(*Rows()[3], "Texts/Title"), "Room 4 - Floor 1");
}

TEST_F(HotelRoomRowsTest, TheLevelButtonRaisesTheRoomForItsDiamondsUpToTheTop) {
    RoomEntry& row = *Rows()[0];
    HotelRoom& room = RoomAt(0);
    AcceptOrRejectGenericDialog& dialog = *UI().IncreaseRoomLevelScreen;
    EXPECT_EQ(RowText(row, "LevelUp/Label"), "Upgrade");
    // 25 pays for the first step of 10 and leaves 15, too little for the next at 20.
    SetPremium(25);

    row.OnIncreaseLevelClick();
    RunSeconds(0.3f);
    ASSERT_TRUE(dialog.IsVisible());
    EXPECT_EQ(TextOf("RoomLevelDialog/Window/Message"),
              "Upgrade this room for 10<sprite=1>? A bigger room holds more decorations.");
    Click("RoomLevelDialog/Window/Buttons/Accept");
    RunSeconds(0.3f);
    // Level() counts from 0 while the row shows one more, so 1 here is the 2 read below.
    EXPECT_EQ(room.Level(), 1);
    EXPECT_EQ(Premium(), 15);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(LastUISound(), Sound("ui-completed"));
    EXPECT_EQ(RowText(row, "Level/Value"), "2");
    EXPECT_EQ(RowText(row, "Texts/Status/Furniture/Count"), std::to_string(room.FurnitureCount()) + "/20");

    // The next level costs 20: short of it, nothing changes and the bank opens.
    row.OnIncreaseLevelClick();
    RunSeconds(0.3f);
    Click("RoomLevelDialog/Window/Buttons/Accept");
    RunSeconds(0.6f);
    EXPECT_EQ(room.Level(), 1);
    EXPECT_EQ(Premium(), 15);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_TRUE(BankShown());
    UI().ShowInGame();

    // Cancelling charges nothing either.
    SetPremium(40);
    row.OnIncreaseLevelClick();
    RunSeconds(0.3f);
    Click("RoomLevelDialog/Window/Buttons/Reject");
    RunSeconds(0.3f);
    EXPECT_EQ(room.Level(), 1);
    EXPECT_FALSE(dialog.IsVisible());

    row.OnIncreaseLevelClick();
    RunSeconds(0.3f);
    Click("RoomLevelDialog/Window/Buttons/Accept");
    RunSeconds(0.3f);
    // 40 less 20 leaves 20, and this second step reaches the top: the button then changes its
    // label and takes no more clicks.
    ASSERT_TRUE(room.HasMaxLevel());
    EXPECT_EQ(Premium(), 20);
    EXPECT_EQ(RowText(row, "LevelUp/Label"), "Top level");
    EXPECT_FALSE(row.transform().Find("LevelUp")->object().GetComponent<Button>()->IsInteractable());
}

TEST_F(HotelScreensTest, TheReceptionTilesListTheLadderAndNeverSell) {
    while (DataSaver::Instance->GetStoreLevel() < 30) DataSaver::Instance->IncreaseStoreLevel();
    // With level and money in plenty, the refusal below cannot come from a lack of either.
    GameManager::Instance->IncreaseDollars(100000, false);
    UI().InitHotelReceptionUpgrades(Hotel().HotelReceptionUpgradesData());
    UI().ShopScreen->ShowManagement(ShopScreen::hotelReceptionPage);
    RunSeconds(0.4f);
    SceneObject& list = *FindObject("HotelReceptionContent");
    // One tile per upgrade in the order of the data, so index 1 has a predecessor to name, while
    // the first tile leaves that line empty.
    const auto& tiles = list.transform().Children();
    ASSERT_EQ(tiles.size(), Hotel().HotelReceptionUpgradesData().size());
    Transform& second = *tiles[1];
    auto text = [&](const char* path) { return second.Find(path)->object().GetComponent<Label>()->Text(); };
    EXPECT_EQ(text("Texts/Name"), Hotel().HotelReceptionUpgradesData()[1]->GetName());
    EXPECT_EQ(text("Texts/Needs/RequiredLevel"), "Store level 6");
    EXPECT_EQ(text("Texts/Needs/RequiredUpgrade"), "After reception upgrade 1");
    EXPECT_EQ(text("Price"), "<sprite=0> 600");
    EXPECT_EQ(tiles[0]->Find("Texts/Needs/RequiredUpgrade")->object().GetComponent<Label>()->Text(), "");
    // None is ever on sale, so every buy button is drawn faded, whatever the level.
    for (Transform* tile : tiles) {
        // The group must exist as well as be faded, so a button without one fails here too.
        const Group* group = tile->Find("BuyButton")->object().GetComponent<Group>();
        EXPECT_TRUE(group && group->alpha < 1);
    }

    const float dollars = DataSaver::Instance->GetDollars();
    // Clicks the button directly; faded as it is, it still answers, with the refusal sound and
    // without charge or upgrade.
    second.Find("BuyButton")->object().GetComponent<Button>()->Click();
    RunFrames(2);
    EXPECT_EQ(LastUISound(), Sound("ui-wrong"));
    EXPECT_FLOAT_EQ(DataSaver::Instance->GetDollars(), dollars);
    EXPECT_EQ(Hotel().HotelReceptionUpgradeLevel(), 0);
}

}  // namespace
}  // namespace ink
