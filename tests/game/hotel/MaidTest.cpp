/*
 * Plays the hotel's maid and the paid cleaning of all rooms on a real scene and checks what they
 * leave behind in rooms, doors, plates, money and experience. A test usually dirties rooms, brings
 * a maid to her post, gives her a room and has her start; it then lets the time run out, or ends
 * the work by payment, service, removal or a direct call. Rooms have to be dirtied before a maid
 * is sent in, since she refuses a clean one. Rooms are counted from 1 on their plates and in
 * script lines, but from 0 in their ids. Many checks follow a call with no frame run in between,
 * so they also require its effect to be immediate.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameTimeManager.h"
#include "game/customers/WalkingClient.h"
#include "game/hotel/HotelRoomDoor.h"
#include "game/interaction/InteractionSystem.h"
#include "game/player/InteractableListener.h"
#include "game/save/DataSaver.h"
#include "game/services/CleanAllRoomsService.h"
#include "game/services/MaidWorkerService.h"
#include "game/services/StoreServicesManager.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/MainUIManager.h"
#include "game/workers/WorkerBrainMaid.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerNPC.h"
#include "support/HotelTest.h"

namespace ink {
namespace {

using Maid = WorkerBrainMaid::State;

/// The shipped scene with the hotel's maid and room turnaround on the services tab, as the tests' content lists them,
/// and every room of the first floor set up. Room 1 lies nearest the shop, room 13 farthest.
class MaidTest : public HotelTest {
protected:
    MaidTest() : HotelTest("scene/hotel-services") {
        InitializeFirstFloor();
        // The cast gives null both when the id is unknown and when the service is of another
        // class. The tests that use the turnaround assert the pointer first.
        maidService = dynamic_cast<MaidWorkerService*>(StoreServicesManager::Instance->GetByID("hotel_maid"));
        cleanAll = dynamic_cast<CleanAllRoomsService*>(StoreServicesManager::Instance->GetByID("clean_all_rooms"));
    }
    // The time scale is global. RunUntil puts it back itself, but not when its condition throws,
    // and the next test would then run ten times too fast.
    ~MaidTest() override { Time::SetScale(1); }

    /// Room `number` (as on its plate) with garbage on its first three spots.
    HotelRoom& Dirty(int number) {
        // Goes through the same command that scripts use, which takes the number on the plate,
        // while RoomAt counts from 0: room 5 is RoomAt(4).
        playtest::RunHotelCommand({"dirty", std::to_string(number)});
        return RoomAt(number - 1);
    }

    /// A maid put straight to work at her post, as a running service's morning brings her.
    WorkerNPC& HireMaid() {
        WorkerNPC* worker = WorkerManager::Instance->SpawnWorker(*maidService->GetWorkerPrefab(),
                                                                 *maidService->GetBrainProvider(), *maidService);
        EXPECT_NE(worker, nullptr);
        // Placed before she starts work, so that no test has to wait for her walk to the post and
        // she looks for the nearest room from there.
        worker->Walker()->MoveInstant(FindObject("Maid Idles")->transform().Position());
        worker->StartWork();
        // In these frames she may already pick a room by herself. Tests that need a certain one
        // therefore name it with SetTargetRoom.
        RunFrames(2);
        return *worker;
    }
    static WorkerBrainMaid& BrainOf(WorkerNPC& worker) { return *dynamic_cast<WorkerBrainMaid*>(worker.Brain()); }

    /// Runs game time ten times as fast until the condition holds.
    bool RunUntil(const std::function<bool()>& condition, float gameSeconds) {
        // The limit is in game seconds, so 61 of them pass in about 6 seconds of unscaled time.
        // The condition is looked at before each frame and once more at the end, so it must be
        // free of side effects and still hold when asked again.
        Time::SetScale(10);
        for (const double end = Time::Now() + gameSeconds; Time::Now() < end && !condition();) RunFrames(1);
        Time::SetScale(1);
        return condition();
    }

    /// She has left the room for the corridor before its door and waits there.
    bool OutInTheCorridor(WorkerNPC& maid, HotelRoom& room) {
        return RunUntil(
            [&] {
                // Both parts are needed: her state can be Waiting as soon as the cleaning ends,
                // while she still stands in the room.
                return BrainOf(maid).GetState() == Maid::Waiting &&
                       Distance(maid.transform().Position(), room.HotelClientEnterPoint->Position()) < 0.6f;
            },
            20);
    }
    static HotelRoomDoor& DoorOf(HotelRoom& room) {
        if (!room.Door()) throw std::out_of_range("room " + std::to_string(room.Id() + 1) + " has no entrance");
        return *room.Door();
    }
    /// A part of the room beside its volume.
    static SceneObject& Part(HotelRoom& room, const std::string& name) {
        // The plates and other parts are siblings of the room's own object, so the search starts
        // at its parent. A name may be a path, such as a plate and the text on it.
        Transform* part = room.transform().Parent()->Find(name);
        if (!part) throw std::out_of_range("no part " + name);
        return part->object();
    }
    static std::string CountdownText(HotelRoom& room) {
        return Part(room, "whileCleaningPlate/whileCleaningText").GetComponent<WorldLabel>()->Text();
    }

    MaidWorkerService* maidService = nullptr;
    CleanAllRoomsService* cleanAll = nullptr;
};

// Follows one maid through a whole round: choosing, cleaning, leaving and choosing again. Two
// rooms are dirty so that the second can show both that a room in work is passed over and that she
// finds her next one.
TEST_F(MaidTest, AMaidCleansHerRoomBehindItsShutCountingDoorThenWalksOutAndTakesTheNextDirtyRoom) {
    ASSERT_TRUE(maidService && cleanAll);
    HotelRoom& near = Dirty(1);
    HotelRoom& far = Dirty(2);
    WorkerNPC& maid = HireMaid();
    const Vec3 post = maid.transform().Position();
    // Time enough for her to choose a room, and to betray herself if she set off towards it.
    RunFrames(20);
    ASSERT_EQ(BrainOf(maid).TargetHotelRoom(), &near) << "the nearest dirty room is hers";
    EXPECT_LT(Distance(maid.transform().Position(), post), 0.1f) << "she does not walk to it by herself";
    EXPECT_EQ(BrainOf(maid).GetState(), Maid::Waiting);

    BrainOf(maid).TryStartCleaningHotelRoom();
    ASSERT_EQ(BrainOf(maid).GetState(), Maid::Cleaning);
    // EndCleaningTime is a moment on the game's clock, not a duration, so the present time is
    // taken off.
    const float left = BrainOf(maid).EndCleaningTime() - static_cast<float>(Time::Now());
    EXPECT_GE(left, WorkerBrainMaid::minCleaningTime);
    EXPECT_LE(left, WorkerBrainMaid::maxCleaningTime);
    EXPECT_TRUE(near.WhileCleaningByMaid());
    // No frame has run since the start, so she was put at this point and did not walk there.
    EXPECT_LT(Distance(maid.transform().Position(), near.HotelClientInRoomPoint->Position()), 0.05f);
    EXPECT_FALSE(maid.CanInteract()) << "she takes no taps at work";
    HotelRoomDoor& door = DoorOf(near);
    EXPECT_FALSE(door.IsOpen());
    EXPECT_FALSE(door.CanPlayerInteract());
    EXPECT_TRUE(Part(near, "whileCleaningPlate").IsActive());
    EXPECT_FALSE(Part(near, "dirtyPlate").IsActive());
    const std::string first = CountdownText(near);
    // Accepts 00:30 to 00:59 and 01:00, so the plate may show a full minute but nothing above it.
    EXPECT_THAT(first, testing::MatchesRegex("Cleaning: 00:[3-5][0-9]|Cleaning: 01:00"));
    // A little over one second, so the shown number has to change at least once.
    RunSeconds(1.1f);
    EXPECT_NE(CountdownText(near), first) << "the plate counts down each second";
    // Asked from her post, from where room 1 is nearer. That room 2 is the answer shows that the
    // room in work is left out.
    EXPECT_EQ(HotelRoomsManager::Instance->TryFindClosestDirtyAndAvailableToCleaningRoom(post), &far)
        << "no other maid takes a room being cleaned";

    // One second more than the longest time the plate may show.
    ASSERT_TRUE(RunUntil([&] { return BrainOf(maid).GetState() != Maid::Cleaning; }, 61));
    EXPECT_GE(Time::Now(), BrainOf(maid).EndCleaningTime());
    EXPECT_FALSE(near.IsDirty());
    EXPECT_TRUE(near.Garbages().empty());
    EXPECT_FALSE(near.WhileCleaningByMaid());
    EXPECT_TRUE(door.IsOpen());
    EXPECT_TRUE(door.CanPlayerInteract());
    EXPECT_FALSE(Part(near, "whileCleaningPlate").IsActive());
    EXPECT_FALSE(Part(near, "dirtyPlate").IsActive());
    EXPECT_TRUE(maid.CanInteract());
    ASSERT_TRUE(OutInTheCorridor(maid, near));
    EXPECT_EQ(BrainOf(maid).TargetHotelRoom(), &far);
}

TEST_F(MaidTest, AScriptLineSendsTheMaidIntoARoomAndABadOneSaysWhatIsWrong) {
    HotelRoom& room = Dirty(1);
    Dirty(2);
    // Comes before a maid is hired, as this refusal can only be had while none is at work.
    ExpectHotelLineRefused({"maid", "1"}, "no maid is at work");
    WorkerNPC& maid = HireMaid();
    ExpectHotelLineRefused({"maid"}, "a room's number is missing");
    ExpectHotelLineRefused({"maid", "one"}, "whole number, not \"one\"");
    ExpectHotelLineRefused({"maid", "15"}, "no room 15");
    ExpectHotelLineRefused({"maid", "1", "2"}, "did not expect \"2\"");
    // Only rooms 1 and 2 were dirtied, so room 3 is refused for its state and not for its number.
    ExpectHotelLineRefused({"maid", "3"}, "room 3: it is clean");

    playtest::RunHotelCommand({"maid", "1"});
    EXPECT_EQ(BrainOf(maid).GetState(), Maid::Cleaning);
    EXPECT_EQ(BrainOf(maid).TargetHotelRoom(), &room);
    // Room 2 is dirty and could be cleaned, so the refusal can only come from her being busy.
    ExpectHotelLineRefused({"maid", "2"}, "cleaning room 1 already");
}

/// What the maid finds in the room she is to clean.
enum class Finding { AGuestInside, ThePlayerInside, ACleanRoom };

class MaidRefusalTest : public MaidTest, public testing::WithParamInterface<Finding> {};

// Each finding makes the room unfit in its own way, and the outcome must be the same: she stays
// waiting, drops the room and touches nothing. The room is dirtied first in all three cases, so
// with a guest or the player inside it is not cleanness that stops her.
TEST_P(MaidRefusalTest, SheRefusesARoomThatIsTakenOrCleanForgetsItAndLeavesItsDoorAsItWas) {
    HotelRoom& room = Dirty(1);
    switch (GetParam()) {
        case Finding::AGuestInside:
            room.Initialize(room.Id(), 0, 0, 0, true, {0, 1}, {}, 1);
            ASSERT_FALSE(room.IsFree());
            break;
        case Finding::ThePlayerInside:
            PutPlayerIn(room);
            ASSERT_TRUE(room.PlayerIn());
            break;
        case Finding::ACleanRoom:
            room.CleanAllDirty();
            break;
    }
    WorkerNPC& maid = HireMaid();
    // Given to her outright, since she might not choose such a room herself and the refusal would
    // then go untested.
    BrainOf(maid).SetTargetRoom(&room);
    // Read after the finding is set up and just before the attempt, so that whatever the guest or
    // the player did to the door counts as its state before.
    const bool doorOpen = DoorOf(room).IsOpen();
    const bool doorLetsIn = DoorOf(room).CanPlayerInteract();

    BrainOf(maid).TryStartCleaningHotelRoom();
    EXPECT_EQ(BrainOf(maid).GetState(), Maid::Waiting);
    EXPECT_EQ(BrainOf(maid).TargetHotelRoom(), nullptr);
    EXPECT_FALSE(room.WhileCleaningByMaid());
    EXPECT_EQ(DoorOf(room).IsOpen(), doorOpen);
    EXPECT_EQ(DoorOf(room).CanPlayerInteract(), doorLetsIn);
    EXPECT_FALSE(Part(room, "whileCleaningPlate").IsActive());
    EXPECT_TRUE(maid.CanInteract());
}

// The finding's name becomes the end of the test's name. GoogleTest wants these names unique and
// made of letters, digits and underscores, which enumerators meet.
INSTANTIATE_TEST_SUITE_P(Rooms, MaidRefusalTest,
                         testing::Values(Finding::AGuestInside, Finding::ThePlayerInside, Finding::ACleanRoom),
                         [](const testing::TestParamInfo<Finding>& info) { return std::string(EnumName(info.param)); });

TEST_F(MaidTest, TheTurnaroundCostsItsPriceForEachFreeDirtyRoomAndNeverLess) {
    ASSERT_TRUE(cleanAll);
    // The sums below rest on this price, so the test stops here if it is another.
    ASSERT_EQ(cleanAll->Price, 15);
    EXPECT_FALSE(cleanAll->CanRun());
    // Nothing to clean would make 0 * 15 = 0, yet the price of one room is the least it shows. One
    // dirty room costs the same 15, and two cost 30.
    EXPECT_EQ(cleanAll->GetPrice(), 15) << "a clean hotel";
    Dirty(1);
    EXPECT_TRUE(cleanAll->CanRun());
    EXPECT_EQ(cleanAll->GetPrice(), 15);
    Dirty(2);
    EXPECT_EQ(cleanAll->GetPrice(), 30);
    HotelRoom& taken = RoomAt(2);
    taken.Initialize(taken.Id(), 0, 0, 0, true, {0, 1}, {}, 1);
    // Confirms that the room is dirty as well as taken. Were it clean, the unchanged price would
    // say nothing about guests.
    ASSERT_TRUE(taken.IsDirty() && !taken.IsFree());
    EXPECT_EQ(cleanAll->GetPrice(), 30) << "a guest's room is not cleaned, so not paid for";
}

TEST_F(MaidTest, TheTurnaroundCleansEveryFreeDirtyRoomForAnExperiencePointEachAndOneWriteAndTheMaidWalksOut) {
    ASSERT_TRUE(cleanAll);
    HotelRoom& hers = Dirty(1);
    std::vector<HotelRoom*> others{&Dirty(2), &Dirty(5)};
    // RoomAt counts from 0, so this is room 4, which lies among the rooms to be cleaned.
    HotelRoom& taken = RoomAt(3);
    taken.Initialize(taken.Id(), 0, 0, 0, true, {0, 1}, {}, 1);
    WorkerNPC& maid = HireMaid();
    BrainOf(maid).SetTargetRoom(&hers);
    BrainOf(maid).TryStartCleaningHotelRoom();
    ASSERT_EQ(BrainOf(maid).GetState(), Maid::Cleaning);
    const int experience = DataSaver::Instance->GetExperience();
    int writes = 0;
    // Counts writes only around the service call. The handler refers to a local variable, so it
    // has to be unsubscribed before the test ends.
    DataSaver::Instance->OnBeforeWrite.Subscribe(this, [&] { ++writes; });

    cleanAll->StartService();
    DataSaver::Instance->OnBeforeWrite.Unsubscribe(this);
    EXPECT_FALSE(hers.IsDirty());
    for (HotelRoom* room : others) EXPECT_FALSE(room->IsDirty()) << "room " << room->Id() + 1;
    EXPECT_TRUE(taken.IsDirty()) << "the guest's room stays as it is";
    // One point each for rooms 1, 2 and 5. The room the maid was working on counts too; the
    // guest's does not.
    EXPECT_EQ(DataSaver::Instance->GetExperience(), experience + 3);
    // Three rooms cleaned must not mean three writes.
    EXPECT_EQ(writes, 1);
    // The guest's room is still dirty, so this also shows that such a room alone gives the service
    // nothing to do.
    EXPECT_FALSE(cleanAll->CanRun());
    EXPECT_NE(BrainOf(maid).GetState(), Maid::Cleaning) << "her room is done: she leaves it at once";
    EXPECT_TRUE(OutInTheCorridor(maid, hers));
    EXPECT_FALSE(hers.WhileCleaningByMaid());
    EXPECT_TRUE(DoorOf(hers).CanPlayerInteract());
    EXPECT_FALSE(Part(hers, "whileCleaningPlate").IsActive());
}

TEST_F(MaidTest, TheTurnaroundsRowOnTheServicesTabShowsItsPriceAnewAsRoomsAreCleaned) {
    ASSERT_TRUE(cleanAll);
    HotelRoom& hers = Dirty(1);
    Dirty(3);
    Dirty(4);
    GameManager::Instance->ShowManagementServices();
    RunSeconds(0.4f);
    // Finds the label anew on each call, so it reads what the row shows at that moment.
    const auto price = [] { return FindObject("Service clean_all_rooms/Price")->GetComponent<Label>()->Text(); };
    // Three dirty rooms at 15 dollars: 45. The maid's room done leaves two, so 30; after the
    // turnaround none is left and the least price of 15 stands.
    EXPECT_EQ(price(), "$45");
    WorkerNPC& maid = HireMaid();
    BrainOf(maid).SetTargetRoom(&hers);
    BrainOf(maid).TryStartCleaningHotelRoom();
    ASSERT_TRUE(RunUntil([&] { return BrainOf(maid).GetState() != Maid::Cleaning; }, 61));
    EXPECT_EQ(price(), "$30") << "the maid has cleaned one";
    cleanAll->StartService();
    // No frame runs after the service, so the row has to be rewritten within the call itself.
    EXPECT_EQ(price(), "$15");
}

TEST_F(MaidTest, FivePremiumOnTheCountdownPlateFinishHerRoomAtOnceAndSheWalksOut) {
    HotelRoom& room = Dirty(1);
    WorkerNPC& maid = HireMaid();
    BrainOf(maid).SetTargetRoom(&room);
    BrainOf(maid).TryStartCleaningHotelRoom();
    // Emptied first and then filled with exactly five, so that a balance of 0 afterwards proves
    // the price.
    DataSaver::Instance->DecreasePremium(DataSaver::Instance->GetPremium());
    DataSaver::Instance->IncreasePremium(5);
    // Stands for the player's tap on the plate, without having to walk and aim there. It only
    // opens the offer; the room is finished when the offer is accepted.
    Part(room, "whileCleaningPlate")
        .GetComponent<InteractableListener>()
        ->OnInteractionAction(*InteractionSystem::Instance);
    AcceptOrRejectGenericDialog& offer = *GameManager::Instance->mainUIManager->AcceptOrRejectDialog;
    ASSERT_TRUE(offer.IsVisible());
    offer.GetContext().OnAccept();
    EXPECT_EQ(DataSaver::Instance->GetPremium(), 0);
    EXPECT_FALSE(room.IsDirty());
    EXPECT_NE(BrainOf(maid).GetState(), Maid::Cleaning);
    EXPECT_FALSE(room.WhileCleaningByMaid());
    EXPECT_TRUE(DoorOf(room).CanPlayerInteract());
    EXPECT_TRUE(OutInTheCorridor(maid, room));
}

TEST_F(MaidTest, WithNoWalkableWayOutOfHerRoomSheStepsOutToItsCorridorPointAtOnce) {
    HotelRoom& room = Dirty(1);
    // The point before the door lies far off the walkable floor, as in a wing whose doorways nobody walks through.
    Transform& corridor = *room.HotelClientEnterPoint;
    // Moves the room's own point, and `corridor` refers to it, so the last check compares her
    // place with the raised position.
    corridor.SetPosition(corridor.Position() + Vec3{0, 20, 0});
    WorkerNPC& maid = HireMaid();
    BrainOf(maid).SetTargetRoom(&room);
    BrainOf(maid).TryStartCleaningHotelRoom();
    // Called directly rather than waiting for the countdown. No frame runs before the checks, so
    // she must already stand at the point when the call returns.
    BrainOf(maid).EndCleaning();
    EXPECT_EQ(BrainOf(maid).GetState(), Maid::Waiting);
    EXPECT_LT(Distance(maid.transform().Position(), corridor.Position()), 0.05f);
}

TEST_F(MaidTest, AMaidRemovedAtWorkLeavesHerRoomCleanAndOpen) {
    HotelRoom& room = Dirty(1);
    WorkerNPC& maid = HireMaid();
    BrainOf(maid).SetTargetRoom(&room);
    BrainOf(maid).TryStartCleaningHotelRoom();
    // `maid` must not be used from here on; the checks look only at the room, which outlives her.
    maid.DestroyInstant();
    RunFrames(2);
    EXPECT_FALSE(room.IsDirty());
    EXPECT_FALSE(room.WhileCleaningByMaid());
    EXPECT_TRUE(DoorOf(room).CanPlayerInteract());
    EXPECT_FALSE(Part(room, "whileCleaningPlate").IsActive());
}

// The two maids differ only in what they are doing when night falls. The one at work keeps her
// room shut until it is done, and only then goes home.
TEST_F(MaidTest, AtNightAWaitingMaidGoesHomeAtOnceAndOneAtWorkFinishesHerRoomFirst) {
    HotelRoom& room = Dirty(1);
    WorkerNPC& cleaning = HireMaid();
    BrainOf(cleaning).SetTargetRoom(&room);
    BrainOf(cleaning).TryStartCleaningHotelRoom();
    // Hired after the first has started, so that the only dirty room is already taken and she is
    // left without one.
    WorkerNPC& waiting = HireMaid();
    ASSERT_EQ(BrainOf(waiting).TargetHotelRoom(), nullptr) << "the only dirty room is being cleaned";

    // Announces the night without moving the clock, so nothing else has to happen before it.
    GameTimeManager::e_OnDayStateChanged.Raise(DayStateType::Night);
    RunFrames(1);
    EXPECT_EQ(waiting.State(), WorkerState::GoingHome);
    EXPECT_EQ(cleaning.State(), WorkerState::Working);
    EXPECT_TRUE(room.WhileCleaningByMaid());

    // Waits for her to go home rather than for the cleaning to end, since after dark she must not
    // stay on for another room.
    ASSERT_TRUE(RunUntil([&] { return cleaning.State() == WorkerState::GoingHome; }, 61));
    EXPECT_FALSE(room.IsDirty());
    EXPECT_FALSE(room.WhileCleaningByMaid());
}

}  // namespace
}  // namespace ink
