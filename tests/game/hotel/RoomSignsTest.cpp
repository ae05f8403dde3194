/*
 * Sets up the hotel's first floor and checks what the signs around its room doors show and do: the
 * number plates, the rent sign and the maid's countdown. The fixture looks up the first room, its
 * door and sign, the interaction system and the UI manager once, and the tests share those
 * pointers. A test acts by tapping a sign, running a hotel command or raising a room event. It
 * then reads label text, screen visibility or the saved premium balance, often after letting
 * frames run so that screens can open or close.
 */
#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Time.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/SoundEngine.h"
#include "game/hotel/HotelRoomDoor.h"
#include "game/hotel/HotelRoomDoorPlate.h"
#include "game/hotel/RoomPriceLabel.h"
#include "game/interaction/InteractionSystem.h"
#include "game/player/InteractableListener.h"
#include "game/save/DataSaver.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/EditRoomPriceScreen.h"
#include "game/ui/shop/ShopScreen.h"
#include "support/HotelTest.h"

namespace ink {
namespace {

/// The shipped wing with its first floor set up, seen through the first room's door and signs.
class RoomSignsTest : public HotelTest {
protected:
    // The floor has to be initialised before the room and door are looked up. A missing door
    // throws because GoogleTest's ASSERT macros cannot be used in a constructor. The sign is not
    // checked here; the test that reads its text asserts it first.
    RoomSignsTest() {
        InitializeFirstFloor();
        room = &RoomAt(0);
        door = room->Door();
        if (!door) throw std::logic_error("the first room has no entrance door");
        sign = door->RoomPriceLabel();
        hands = InteractionSystem::Instance;
        ui = GameManager::Instance->mainUIManager.get();
    }

    // Goes straight to the target without aiming or focus. A target that refuses gets no
    // OnInteraction call, and the caller sees false.
    bool Tap(Interactable& target) {
        if (!target.CanBeInteracted(*hands)) return false;
        target.OnInteraction(*hands);
        return true;
    }
    static std::string Dollars(float value) { return fmt::format("${:.2f}", value); }
    // Recomputed from the room's three factors at each call, so the expected price follows the
    // current multiplier and dirt, and a sign that was not refreshed no longer matches. Dollars
    // then fixes two decimals: 12.5 becomes "$12.50".
    float PricePerHour() const {
        return room->RentPriceMultiplier() * room->GetBaseWithFurnitureBonusRentPricePerHour() *
               room->GetRentPriceMultiplierFromDirtyStatus();
    }

    // Moves the balance by the difference, through the game manager. Going from 4 to 9 adds 5, and
    // an equal amount calls neither method.
    void SetPremium(int amount) {
        GameManager& game = *GameManager::Instance;
        const int now = DataSaver::Instance->GetPremium();
        if (now > amount) game.DecreasePremium(now - amount);
        if (now < amount) game.IncreasePremium(amount - now);
    }
    /// The maid has begun to clean the room, due to finish in a minute, and the player taps her countdown.
    void TapTheMaidsCountdown() {
        room->SetWhileCleaningByMaid(true);
        // Takes the moment at which the cleaning ends, not a duration, hence the current time plus
        // 60.
        door->ShowWhileCleaningPlate("UI_WHILE_CLEANING", static_cast<float>(Time::Now() + 60));
        Transform* where = door->transform().Parent()->Find("whileCleaningPlate");
        auto& plate = *where->object().GetComponent<InteractableListener>();
        // An ASSERT would only leave this helper and let the test go on to a dialog that never
        // opened, so a refused tap throws and ends the test.
        if (!Tap(plate)) throw std::logic_error("the countdown plate refused the tap");
        RunFrames(1);
    }
    AcceptOrRejectGenericDialog& Dialog() { return *ui->AcceptOrRejectDialog; }

    HotelRoom* room = nullptr;
    HotelRoomDoor* door = nullptr;
    RoomPriceLabel* sign = nullptr;
    InteractionSystem* hands = nullptr;
    MainUIManager* ui = nullptr;
};

// The set-up puts the hotel's plate up in place of the one the scene stands there, and a second set-up does not stack
// another on it.
TEST_F(RoomSignsTest, EachSetUpRoomHasOneNumberPlateReadingItsNumber) {
    for (int round = 0; round < 2; ++round) {
        // Round 0 checks the set-up done by the fixture's constructor; only round 1 runs it again.
        if (round == 1) InitializeFirstFloor();
        RunFrames(1);
        for (int index = 0; index < HotelRoomsManager::RoomsPerFloor; ++index) {
            HotelRoomDoor& entrance = *RoomAt(index).Door();
            Transform& point = *entrance.transform().Parent()->Find("doorNumberPlatePoint");
            // Inactive plates are counted too, so an old plate that was merely switched off still
            // fails the size check.
            const auto plates = point.object().GetComponentsInChildren<HotelRoomDoorPlate>(Inactive::Include);
            ASSERT_EQ(plates.size(), 1u) << "room " << index + 1 << ", set up " << round + 1 << " times";
            EXPECT_TRUE(plates[0]->object().IsActive());
            EXPECT_EQ(plates[0]->object().GetComponentInChildren<WorldLabel>()->Text(), std::to_string(index + 1));
        }
    }
}

TEST_F(RoomSignsTest, ASetUpRoomsSignShowsItsRentPerHourAndFollowsItsMultiplierAndDirt) {
    ASSERT_NE(sign, nullptr);
    const float clean = PricePerHour();
    ASSERT_GT(clean, 0) << "a set-up room has a price";
    EXPECT_EQ(sign->Text(), Dollars(clean));

    // No frame runs between this call and the next check, so the sign has to change its text
    // within the call itself.
    room->SetRentPriceMultiplier(1.1f);
    EXPECT_EQ(sign->Text(), Dollars(PricePerHour()));
    EXPECT_GT(PricePerHour(), clean);

    playtest::RunHotelCommand({"dirty", "1", "3"});
    RunFrames(1);
    // The 1.1 multiplier is still in force, so the dirty price is held against the raised one. If
    // dirt took 5% off, the price would be 1.045 times `clean`: lower than before the litter, yet
    // still above `clean`.
    EXPECT_LT(PricePerHour(), clean * 1.1f) << "litter lowers the price";
    EXPECT_EQ(sign->Text(), Dollars(PricePerHour()));
}

TEST_F(RoomSignsTest, ATapOnASetUpSignLocksTheHandsAndOpensTheRentEditorForItsRoom) {
    HotelRoom* announced = nullptr;
    RoomPriceLabel::OnInteraction.Subscribe(this, [&](HotelRoom* tapped) { announced = tapped; });
    ASSERT_TRUE(Tap(*sign));
    RunSeconds(0.5f);
    EXPECT_TRUE(hands->IsInputLocked());
    EXPECT_TRUE(ui->PriceRoomScreen->IsVisible());
    EXPECT_EQ(ui->PriceRoomScreen->EditedRoom(), room);
    EXPECT_EQ(announced, room);
    // The handler writes to the local `announced`, and the event is reached through the class
    // rather than this one sign, so it is taken off before the local goes.
    RoomPriceLabel::OnInteraction.Unsubscribe(this);
}

// The speed-up on the maid's countdown, answered each way: it spends the diamonds and cleans only when they suffice.
TEST_F(RoomSignsTest, TheOfferToFinishTheMaidsCleaningChargesFiveDiamondsOnlyWhenThePlayerHasThem) {
    struct Case {
        const char* what;
        int premium;
        bool accept;
        bool cleaned;
        int premiumAfter;
        bool bank;
        const char* sound;  // heard once answered, over the sound of the bank that opens
    };
    // The rows sit around the price of five: 5 is just enough and leaves 0, while 4 is one short,
    // stays 4 and opens the bank. With 9 the player could pay, so only the refusal keeps the
    // balance whole.
    const Case cases[] = {
        {"accepted with five", 5, true, true, 0, false, "ui-completed"},
        {"accepted with four", 4, true, false, 4, true, "ui-wrong"},
        {"turned down", 9, false, false, 9, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round litters the room again, since an accepted offer has cleaned it.
        playtest::RunHotelCommand({"dirty", "1", "3"});
        SetPremium(c.premium);
        int instant = 0;
        room->RoomCleanedByInstantService.Subscribe(this, [&] { ++instant; });

        TapTheMaidsCountdown();
        ASSERT_TRUE(Dialog().IsVisible());
        EXPECT_NE(Dialog().GetContext().Message.find("<color=yellow>5</color><sprite=1>"), std::string::npos);
        if (c.accept) {
            // Calls the dialog's own callback in place of a button press.
            Dialog().GetContext().OnAccept();
        } else {
            Dialog().GetContext().OnReject();
        }
        if (c.sound) {
            const AudioSource* heard = SoundEngine::Instance->GetBank(ClipType::UI_EFFECT)->Source();
            // Compares addresses, so it relies on Load giving the same clip object for the same
            // path. It is read before further frames run.
            EXPECT_EQ(heard->Clip(), &Load<AudioClip>(std::string("sounds/") + c.sound));
        }
        RunSeconds(0.5f);

        EXPECT_FALSE(Dialog().IsVisible());
        EXPECT_EQ(!room->IsDirty(), c.cleaned);
        EXPECT_EQ(instant, c.cleaned ? 1 : 0) << "the maid hears of it only when the room was cleaned";
        EXPECT_EQ(DataSaver::Instance->GetPremium(), c.premiumAfter);
        EXPECT_EQ(ui->ShopScreen->IsVisible(), c.bank);
        // The rounds share one fixture. The handler refers to this round's `instant`, and the
        // plate, the shop and the in-game view are put back so that the next tap starts from the
        // same state.
        room->RoomCleanedByInstantService.Unsubscribe(this);
        door->HideWhileCleaningPlate();
        ui->ShopScreen->Close();
        GameManager::Instance->ShowInGame();
        RunSeconds(0.5f);
    }
}

TEST_F(RoomSignsTest, TheOfferGoesWhenTheMaidFinishesFirstAndLeavesAnotherQuestionStanding) {
    playtest::RunHotelCommand({"dirty", "1", "3"});
    SetPremium(10);
    TapTheMaidsCountdown();
    ASSERT_TRUE(Dialog().IsVisible());
    room->CleanAllDirty();
    // Raised by hand to stand for the maid's finish; the room is cleaned first, so listeners find
    // it clean.
    room->RoomCleanedByWorker.Raise();
    RunSeconds(0.5f);
    EXPECT_FALSE(Dialog().IsVisible());
    // A charge would have left 5.
    EXPECT_EQ(DataSaver::Instance->GetPremium(), 10);

    // A second offer, overtaken by another question in the shared dialog: the maid's end leaves that one alone.
    playtest::RunHotelCommand({"dirty", "1", "3"});
    TapTheMaidsCountdown();
    AcceptOrRejectGenericDialog::Context other;
    other.Message = "Something else?";
    // Both questions use the same dialog object, so visibility alone could not tell them apart.
    // The message is therefore checked at the end as well.
    Dialog().SetContext(std::move(other));
    Dialog().Show();
    room->RoomCleanedByWorker.Raise();
    RunSeconds(0.5f);
    EXPECT_TRUE(Dialog().IsVisible());
    EXPECT_EQ(Dialog().GetContext().Message, "Something else?");
}

}  // namespace
}  // namespace ink
