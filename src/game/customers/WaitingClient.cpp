/*
 * Blocks customer spawning while a character waits, and releases it some time after Disconnect.
 * The block begins in OnStart or on the tutorial's event, depending on two content flags, with
 * startWaitOnStart winning when both are set. Disconnect, called directly or through OnDestroy,
 * ends the wait and schedules the release.
 */
#include "game/customers/WaitingClient.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "game/core/GameManager.h"
#include "game/customers/ClientManager.h"
#include "game/tutorial/TutorialManager.h"

namespace ink {

INK_REGISTER(WaitingClient);

void WaitingClient::Describe(Fields& fields) {
    fields("startWaitOnStart", startWaitOnStart)("startWaitOnInitialize", startWaitOnInitialize);
    fields("onConditionMet", onConditionMet);
}

void WaitingClient::OnStart() {
    if (startWaitOnStart) {
        StartRoutine(WaitForCondition());
        if (ClientManager::Instance) ClientManager::Instance->SetBlockClientSpawning(true);
    } else if (startWaitOnInitialize) {
        TutorialManager::OnShowedInitialized.Subscribe(this, &WaitingClient::OnShowedInitialized);
    }
}

void WaitingClient::OnShowedInitialized() {
    // An event arriving after Disconnect must not block spawning again, since the release is
    // already under way.
    if (disconnected) return;
    if (ClientManager::Instance) ClientManager::Instance->SetBlockClientSpawning(true);
    if (object().IsActive()) StartRoutine(WaitForCondition());
}

Routine WaitingClient::WaitForCondition() {
    waiting = true;
    co_await Until([] { return GameManager::Instance && GameManager::Instance->DataLoaded; });
    co_await Until([this] { return CheckCondition(); });
    waiting = false;
    onConditionMet.Raise();
}

void WaitingClient::Disconnect() {
    Log::Info("WaitingClient Disconnect");
    disconnected = true;
    // The stopped routine never reaches its own reset of this flag, so it is cleared here.
    waiting = false;
    TutorialManager::OnShowedInitialized.Unsubscribe(this);
    StopAllRoutines();
    if (GameManager::Instance) {
        // The delay runs on the GameManager because this component may be destroyed before it
        // ends; the callback therefore captures nothing and looks the ClientManager up again.
        GameManager::Instance->DelayedAction(releaseDelay, [] {
            if (ClientManager::Instance) ClientManager::Instance->SetBlockClientSpawning(false);
        });
    } else if (ClientManager::Instance) {
        ClientManager::Instance->SetBlockClientSpawning(false);
    }
}

void WaitingClient::OnDestroy() {
    // After an explicit Disconnect, a second one would schedule another, later release.
    if (!disconnected) Disconnect();
}

}  // namespace ink
