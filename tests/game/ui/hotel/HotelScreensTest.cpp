// The hotel's screens in the shipped game, on its own wing: the rent editor and its surcharge, the offer to clean a
// dirty room at once, the rooms' rows and the reception tiles of the shop computer.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Numbers.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/SoundEngine.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/ui/ActionsScreen.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/EditRoomPriceScreen.h"
#include "game/ui/shop/ShopScreen.h"
#include "support/HotelTest.h"

namespace ink {
namespace {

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
        const int now = Premium();
        if (amount > now) GameManager::Instance->IncreasePremium(amount - now);
        if (amount < now) GameManager::Instance->DecreasePremium(now - amount);
    }
    static std::string TextOf(const std::string& path) { return FindObject(path)->GetComponent<Label>()->Text(); }
    /// The interface sound heard last.
    static const AudioClip* LastUISound() {
        return SoundEngine::Instance->GetBank(ClipType::UI_EFFECT)->Source()->Clip();
    }
    static const AudioClip* Sound(const std::string& name) { return &Load<AudioClip>("sounds/" + name); }
    static bool BankShown() { return UI().ShopScreen->IsVisible() && FindObject("PageBank")->IsActive(); }

    EditRoomPriceScreen& Editor() { return *UI().PriceRoomScreen; }
    /// Opens the room's rent editor as its price sign does, and moves the slider to `multiplier`.
    void OpenEditorAt(HotelRoom& room, float multiplier) {
        GameManager::Instance->ShowPriceRoomChangeLabel(room);
        RunSeconds(0.4f);
        FindObject("EditRoomPrice/Window/Chosen/Slider")->GetComponent<Slider>()->SetValue(multiplier);
    }
    static std::string Rent(const HotelRoom& room, float multiplier) {
        float perHour = 0;
        float dirt = 0;
        room.GetRentPrice(1, multiplier, perHour, dirt);
        return "$ " + FormatNumber(perHour, "0.00", Culture::Invariant);
    }
};

TEST_F(HotelScreensTest, TheRentEditorChargesItsSurchargeOnceAndLetsTheRentDownForNothing) {
    HotelRoom& room = RoomAt(3);
    SetPremium(10);
    int confirmed = 0;
    EditRoomPriceScreen::OnConfirmPrice.Subscribe(this, [&] { ++confirmed; });

    OpenEditorAt(room, 1.075f);
    EXPECT_EQ(UI().Current(), &Editor()) << "the editor takes the overlay's place";
    EXPECT_TRUE(InteractionSystem::Instance->IsInputLocked());
    EXPECT_EQ(TextOf("EditRoomPrice/Window/Header/Title"), "Room No. 4");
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
    Editor().OnDecreaseClick();
    Editor().OnDecreaseClick();
    Editor().OnDecreaseClick();
    EXPECT_NEAR(Editor().Value(), 1.04f, 1e-5f);
    Editor().ConfirmPrice();
    RunSeconds(0.4f);
    EXPECT_EQ(Premium(), 7);
    EXPECT_NEAR(room.RentPriceMultiplier(), 1.04f, 1e-5f);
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
    for (int step = 0; step < 10; ++step) Editor().OnIncreaseClick();
    EXPECT_FLOAT_EQ(Editor().Value(), 1.1f);
    EXPECT_EQ(Editor().PremiumValue(), 5);
    for (int step = 0; step < 20; ++step) Editor().OnDecreaseClick();
    EXPECT_FLOAT_EQ(Editor().Value(), 1);
    EXPECT_EQ(Editor().PremiumValue(), 0);
    // Closing keeps the rent as it was.
    Editor().Cancel();
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(room.RentPriceMultiplier(), 1.05f);
    EXPECT_FALSE(InteractionSystem::Instance->IsInputLocked());
}

TEST_F(HotelScreensTest, ShortOfDiamondsTheEditorChargesNothingKeepsTheRentAndOpensTheBank) {
    HotelRoom& room = RoomAt(1);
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

}  // namespace
}  // namespace ink
