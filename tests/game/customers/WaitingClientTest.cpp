/*
 * Checks how waiting characters hold back the arrival of customers, using a booted game instead of
 * a bare world. One character blocks from the start, the other from the moment a static tutorial
 * event is raised. Releasing either starts a delay of about three seconds, which the tests bracket
 * by looking shortly before and shortly after it.
 */
#include "engine/scene/World.h"
#include "game/customers/ClientManager.h"
#include "game/customers/WaitingClient.h"
#include "game/tutorial/TutorialManager.h"
#include "support/GameBootTest.h"

namespace ink {
namespace {

/// The game's start-up with a customer manager, and a character that waits from its start and one that waits for
/// the first steps to be shown.
class WaitingClientTest : public GameBootTest {
protected:
    WaitingClientTest() {
        BootGame(R"({ "name": "Scene", "children": [
          { "template": "test/game-boot" },
          { "name": "Customers", "components": { "ClientManager": {} } },
          { "name": "Waiter", "components": { "WaitingClient": { "startWaitOnStart": true } } },
          { "name": "Later", "components": { "WaitingClient": { "startWaitOnInitialize": true } } } ] })");
        RunFrames(1);
        waiter = FindObject("Waiter")->GetComponent<WaitingClient>();
        later = FindObject("Later")->GetComponent<WaitingClient>();
    }

    static bool Blocked() { return ClientManager::Instance->BlockClientSpawning(); }

    WaitingClient* waiter = nullptr;
    WaitingClient* later = nullptr;
};

TEST_F(WaitingClientTest, AWaitingCharacterBlocksCustomersUntilThreeSecondsAfterItIsDisconnected) {
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(waiter->IsWaiting());
    RunSeconds(5);
    EXPECT_TRUE(Blocked()) << "its condition never holds";
    EXPECT_TRUE(waiter->IsWaiting());

    waiter->Disconnect();
    EXPECT_FALSE(waiter->IsWaiting());
    // 2.8 s is still inside the delay and 3.2 s in total is past it, which leaves 0.2 s of slack
    // on either side for frame steps.
    RunSeconds(2.8f);
    EXPECT_TRUE(Blocked());
    RunSeconds(0.4f);
    EXPECT_FALSE(Blocked());
}

TEST_F(WaitingClientTest, OneThatWaitsForTheFirstStepsBlocksOnlyOnceTheyAreShownAndItsEndReleasesToo) {
    // The first character has to be released and its delay run out, or its block would hide
    // whether the second one blocks.
    waiter->Disconnect();
    RunSeconds(3.2f);
    ASSERT_FALSE(Blocked());
    EXPECT_FALSE(later->IsWaiting());

    TutorialManager::OnShowedInitialized.Raise();
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(later->IsWaiting());
    // Destroying the object without calling Disconnect must start the same delay. The pointer to
    // its component is not used after this.
    Destroy(later->object());
    RunSeconds(2.8f);
    EXPECT_TRUE(Blocked());
    RunSeconds(0.4f);
    EXPECT_FALSE(Blocked());
    TutorialManager::OnShowedInitialized.Raise();
    EXPECT_FALSE(Blocked()) << "a disconnected character no longer listens";
}

}  // namespace
}  // namespace ink
