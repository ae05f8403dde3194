/*
 * Follows hotel guests from the rent request through the key and the payment at the till to the
 * stay and the walk out to the street. The fixture sets up the first floor for each test, but the
 * expiry check runs only after StartRentBook, so tests without that call can hold a rent that does
 * not end under them. A guest comes either from SpawnWithRentRequest, which sends a customer to
 * the till, or from GuestInside, which skips queue and payment. Tests hold customers by Ref, which
 * goes empty once the customer is gone, and so wait for a departure.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldLabel.h"
#include "game/checkout/Checkout.h"
#include "game/core/GameTimeManager.h"
#include "game/customers/ClientManager.h"
#include "game/customers/ClientSpawner.h"
#include "game/customers/StoreClient.h"
#include "game/hotel/HotelClient.h"
#include "game/hotel/HotelFloor.h"
#include "game/hotel/HotelKeyObject.h"
#include "game/hotel/HotelRoomsRentManager.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/save/SaveRecords.h"
#include "support/HotelTest.h"

namespace ink {
namespace {

/// The shipped scene with its first floor set up, its rent book and its till.
class GuestTest : public HotelTest {
protected:
    GuestTest() { InitializeFirstFloor(); }

    HotelRoomsRentManager& Rents() { return *HotelRoomsRentManager::Instance; }
    Checkout& Till() { return *FindObject("Checkouts/Checkout")->GetComponent<Checkout>(); }
    InteractionSystem& Hands() { return *InteractionSystem::Instance; }

    /// Switches the expiry check on, as a load of the hotel would, and waits out its second's delay.
    void StartRentBook(const std::vector<HotelRoomRecord>& saved = {}) {
        // With no argument the book starts empty; a test passes records to see how stays from a
        // save are treated.
        Rents().Init(saved);
        RunUntil([&] { return Rents().AllowCheckRents(); });
    }

    /// A customer who is the room's guest, standing inside it.
    HotelClient& GuestInside(HotelRoom& room) {
        StoreClient& customer = *ClientManager::Instance->ClientSpawner()->SpawnClient(1)->GetComponent<StoreClient>();
        // This binds customer, guest and room but makes no rent record, so a test that needs a
        // running stay calls RentRoom itself.
        HotelClient& guest = customer.BecameHotelClient();
        guest.Init(room, customer);
        return guest;
    }

    static bool Inside(const HotelRoom& room, Vec3 point) {
        Bounds box = room.GetComponent<Collider>()->WorldBounds();
        // Only x and z should decide: a customer's position at floor level could fall just outside
        // the box. The point is a copy, so the caller's position stays as it was.
        point.y = box.center.y;
        return box.Contains(point);
    }
};

// The rent record exists only between payment and expiry: FindRentData gives null before the
// payment, finds the stay after it and gives null again at the end. The money is compared with the
// same starting sum after the payment and after the departure.
TEST_F(GuestTest, AGuestPaysAtTheTillWaitsForThePlayerToLeaveItsRoomAndLeavesItDirtyWhenTheStayEnds) {
    StartRentBook();
    HotelRoom& room = RoomAt(0);
    const float dollars = DataSaver::Instance->GetDollars();
    Ref<StoreClient> customer = HotelClient::SpawnWithRentRequest(room);
    ASSERT_TRUE(customer);
    HotelClient& guest = *customer->HotelClient();

    Checkout& till = Till();
    till.OnInteractionAction(Hands());
    RunUntil([&] { return till.WaitForScanHotelKey(); }, 60);
    ASSERT_TRUE(guest.HotelKeyObject());
    HotelKeyObject& key = *guest.HotelKeyObject()->GetComponent<HotelKeyObject>();
    EXPECT_FALSE(key.CanInteract()) << "the key is laid down out of reach";
    EXPECT_TRUE(FindObject("Checkout/Rent Panel")->IsActive());
    EXPECT_EQ(FindObject("Rent Panel/Header")->GetComponent<WorldLabel>()->Text(), "Room No. 1");
    // The extra tenth puts the check clearly past the delay, not on its edge.
    RunSeconds(HotelKeyObject::tapDelay + 0.1f);
    ASSERT_TRUE(key.CanInteract());
    key.OnInteractionAction(Hands());
    RunFrames(2);
    EXPECT_FALSE(till.WaitForScanHotelKey());
    EXPECT_FALSE(guest.HotelKeyObject()) << "the key goes once tapped";
    EXPECT_EQ(Rents().FindRentData(room.Id()), nullptr) << "the stay is not the room's until it is paid";

    // Taking the key and paying are two steps. The payment goes through because the key is gone,
    // and it is this step that writes the rent record and gives the room its guest.
    ASSERT_TRUE(till.AutoProceedWithPayment());
    ASSERT_NE(Rents().FindRentData(room.Id()), nullptr);
    EXPECT_EQ(room.HotelClient(), &guest);
    EXPECT_EQ(room.GetHotelClientIndex(), customer->NpcIndex()) << "the room names its guest's own look";
    EXPECT_FALSE(guest.RentRequestData()) << "the request is accepted once";
    EXPECT_FALSE(FindObject("Checkout/Rent Panel")->IsActive());
    EXPECT_EQ(DataSaver::Instance->GetDollars(), dollars) << "the rent is not on the bill";

    // The player stands in the room as the guest comes through the wing to its door.
    till.Leave();
    RunSeconds(1);
    // The player has to be inside before the guest reaches the door. Otherwise the guest could
    // walk in and the stay could end before any waiting is seen.
    PutPlayerIn(room);
    ASSERT_TRUE(room.PlayerIn());
    RunUntil([&] { return Distance(customer->transform().Position(), room.HotelClientEnterPoint->Position()) < 0.3f; },
             60);
    // At the door already, the guest gets two more seconds in which it would go in if the player
    // did not hold it back.
    RunSeconds(2);
    EXPECT_FALSE(guest.IsInRoom()) << "the guest waits at the door while the player is inside";
    EXPECT_FALSE(room.HotelClientInRoom());
    // Out of the room the player goes, and in the guest goes. A stay made in play ends at the start of the hour it
    // began in: with the guest inside it is over at once.
    PlayerBody().SetPosition(PlayerManager::Instance->GetPlayerSpawnPos()->Position());
    // The visit may be over within moments, so it is noted while the frames run. Once the record
    // is gone the guest is already leaving, and a check made then would come too late.
    bool wentIn = false;
    RunUntil([&] {
        if (guest.IsInRoom()) wentIn = wentIn || Inside(room, customer->transform().Position());
        return !Rents().FindRentData(room.Id());
    });
    EXPECT_TRUE(wentIn) << "the guest stood in its room";
    EXPECT_TRUE(room.IsDirty());
    EXPECT_EQ(FindObject("RoomFree/Note/Label")->GetComponent<Label>()->Text(), "Room 1 is free again");
    EXPECT_FALSE(room.HotelClient());
    EXPECT_FALSE(room.HotelClientInRoom());
    EXPECT_TRUE(HotelRoomsRentManager::IsAvailableToRent(room));
    RunUntil([&] { return !customer; }, 90);
    EXPECT_EQ(DataSaver::Instance->GetDollars(), dollars);
}

TEST_F(GuestTest, ACashierTakesTheKeyByItselfAndAGuestWhoseRoomIsTakenGoesWithoutPaying) {
    HotelRoom& room = RoomAt(0);
    Checkout& till = Till();
    // Only the flag is set; the test makes the cashier's calls itself, TryForceScanKey and then
    // AutoProceedWithPayment.
    till.SetOccupiedByWorker(true);
    Ref<StoreClient> first = HotelClient::SpawnWithRentRequest(room);
    // Both requests are made while the room is still free, so the clash comes to light only when
    // the second guest reaches the till.
    Ref<StoreClient> second = HotelClient::SpawnWithRentRequest(room);
    ASSERT_TRUE(first && second);
    RunUntil([&] { return till.WaitForScanHotelKey(); }, 60);
    HotelKeyObject& key = *first->HotelClient()->HotelKeyObject()->GetComponent<HotelKeyObject>();
    // Past the delay, the refusal below can only come from the till being the cashier's, not from
    // a key laid down too recently.
    RunSeconds(HotelKeyObject::tapDelay + 0.1f);
    EXPECT_FALSE(key.CanInteract()) << "nobody but the cashier reaches the key";
    EXPECT_FALSE(till.AutoProceedWithPayment()) << "the key is still to be taken";
    ASSERT_TRUE(till.TryForceScanKey());
    EXPECT_FALSE(till.TryForceScanKey());
    ASSERT_TRUE(till.AutoProceedWithPayment());
    EXPECT_EQ(room.HotelClient(), first->HotelClient());

    // The next guest in the queue wanted the same room: it goes, and nothing is rented or booked.
    RunUntil([&] { return till.CurrentClient() == second.get() || !second; }, 60);
    // The wait above ends as soon as the second guest is served or gone. These seconds give the
    // till time to ask for a key, which it must not do.
    RunSeconds(2);
    EXPECT_FALSE(till.WaitForScanHotelKey());
    EXPECT_EQ(Rents().RentDatas().size(), 1u);
    EXPECT_EQ(room.HotelClient(), first->HotelClient());
}

TEST_F(GuestTest, AStayEndsOnlyWithItsGuestInsideAndARecordWithoutARoomIsDropped) {
    // The capture starts before the rent book does, so that the message about the dropped record
    // cannot be missed.
    LogCapture log;
    log.ExpectFaults();
    HotelRoom& noGuest = RoomAt(0);
    HotelRoom& withGuest = RoomAt(1);
    HotelRoomRecord gone;
    gone.RoomId = 99;
    gone.GuestTypeIndex = 0;
    StartRentBook({gone});

    Rents().RentRoom(HotelRoomsRentManager::CreateRentRequest(noGuest));
    EXPECT_FALSE(HotelRoomsRentManager::IsAvailableToRent(noGuest)) << "a record takes the room without a guest";
    HotelClient& guest = GuestInside(withGuest);
    Rents().RentRoom(guest, withGuest, HotelRoomsRentManager::CreateRentRequest(withGuest));
    // By now the check has met three records: 99 has no room and is dropped with a log line, the
    // first room's has no guest inside and stays, and the second room's has one and ends.
    RunSeconds(2.5f);

    EXPECT_EQ(Rents().FindRentData(99), nullptr);
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) { return line.find("room id 99") != std::string::npos; }));
    EXPECT_NE(Rents().FindRentData(noGuest.Id()), nullptr) << "nobody walked in, so the stay never ends";
    EXPECT_EQ(Rents().FindRentData(withGuest.Id()), nullptr);
    EXPECT_FALSE(withGuest.HotelClientInRoom());
    EXPECT_FALSE(guest.IsInRoom()) << "the guest is on its way out";

    // The room is rented again, without a guest: nobody is inside, so nobody is sent away.
    Rents().RentRoom(HotelRoomsRentManager::CreateRentRequest(withGuest));
    // The same wait ended the stay above. The record now survives only if the earlier guest no
    // longer counts as being in the room.
    RunSeconds(2.5f);
    EXPECT_NE(Rents().FindRentData(withGuest.Id()), nullptr);
}

TEST_F(GuestTest, ARentEndsAtTheStartOfItsHourAndTheDearestFreeRoomIsChosenFirst) {
    const GameTimeSpan now = GameTimeManager::Instance->Now();
    HotelRoom& first = RoomAt(0);
    HotelRoom& second = RoomAt(1);
    ASSERT_TRUE(first.IsUnlocked() && second.IsUnlocked());

    EXPECT_EQ(Rents().GetRandomBestRoomToRent(), &first) << "of two rooms of one price the earlier";
    EXPECT_EQ(Rents().CreateRentRequestData()->RentDuration, 0);
    // The command counts rooms from 1, so "1" is RoomAt(0).
    playtest::RunHotelCommand({"dirty", "1"});
    EXPECT_EQ(Rents().GetRandomBestRoomToRent(), &second) << "garbage lowers the first room's rent";

    Rents().RentBestRoom();
    const HotelRoomsRentManager::RentData* rent = Rents().FindRentData(second.Id());
    ASSERT_NE(rent, nullptr);
    EXPECT_EQ(rent->End.Day, now.Day);
    // The whole division drops minutes and seconds: 30000 seconds give 30000 / 3600 = 8, times
    // 3600 = 28800, which is eight o'clock. With a duration of 0 nothing is added to it.
    EXPECT_EQ(rent->End.DayTime, static_cast<float>(static_cast<int>(now.DayTime) / 3600 * 3600));
    EXPECT_EQ(rent->GuestTypeId, 0);
    const std::string plate =
        FindObject("First Floor/Rooms/Room 2/occupiedPlate/occupiedPlateText")->GetComponent<WorldLabel>()->Text();
    EXPECT_NE(plate.find(GameTimeManager::GetTimeLocalized(rent->End.DayTime)), std::string::npos) << plate;
    // The first room is still dirty: garbage lowers its price but does not take it off the list.
    EXPECT_EQ(Rents().GetBestAvailableRoomToRent(), std::vector<HotelRoom*>{&first});
}

TEST_F(GuestTest, TheKeyIsTappableHalfASecondAfterItIsLaidOnlyForThePlayer) {
    HotelClient& owner = GuestInside(RoomAt(0));
    for (const bool playerServes : {true, false}) {
        HotelKeyObject& key = *Spawn(R"({ "template": "templates/hotel/room-key" })").GetComponent<HotelKeyObject>();
        int taps = 0;
        key.Init(
            owner, [&] { ++taps; }, playerServes);
        EXPECT_FALSE(key.CanInteract());
        RunSeconds(HotelKeyObject::tapDelay + 0.1f);
        EXPECT_EQ(key.CanInteract(), playerServes) << playerServes;
        // The tap is sent even where CanInteract is false, so the key itself must ignore it and
        // leave the callback alone.
        key.OnInteractionAction(Hands());
        EXPECT_EQ(taps, playerServes ? 1 : 0) << playerServes;
    }
}

TEST_F(GuestTest, AGuestLeavingAnUpperFloorRidesStraightDownAndWalksOutToTheStreet) {
    HotelFloor& upper = *Hotel().SpawnFloor(1, true);
    RunFrames(2);
    HotelClient& guest = GuestInside(*upper.Rooms().front());
    // GuestInside sets no floor. Starting from 1 gives the wait for floor 0 something to wait for.
    guest.SetFloor(1);
    Ref<StoreClient> customer = guest.StoreClient();
    guest.LeaveHotel();
    RunUntil([&] { return guest.Floor() == 0; }, 60);
    // The position is compared as soon as the floor turns 0, before the guest has walked on from
    // the elevator.
    const auto& landing = Hotel().GetHotelFloor(0)->ElevatorPoints();
    EXPECT_TRUE(std::any_of(landing.begin(), landing.end(), [&](const Ref<Transform>& point) {
        return Distance(point->Position(), customer->transform().Position()) < 0.3f;
    })) << "down at an elevator point of the ground floor";
    RunUntil([&] { return !customer; }, 90);
}

}  // namespace
}  // namespace ink
