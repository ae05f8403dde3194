/*
 * Runs a step that ends when the player finishes talking with one character. SetActive subscribes
 * to the character's events, puts the arrow over it and allows interaction. HandleDone takes the
 * arrow away, and both it and the replay path share ReleaseWaitingCustomer, which does nothing for
 * a character without a WaitingClient.
 */
#include "game/tutorial/objectives/TalkWithNpcObjective.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "game/customers/ClientManager.h"
#include "game/customers/TalkableClient.h"
#include "game/customers/WaitingClient.h"

namespace ink {

INK_REGISTER(TalkWithNpcObjective);

void TalkWithNpcObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("talkableClient", talkableClient)("HideArrowOnInteraction", HideArrowOnInteraction);
    arrow.Describe(fields);
}

void TalkWithNpcObjective::SetActive() {
    ListeningObjective::SetActive();
    // With no character set nothing is listened to and no arrow appears, yet OnStepActivate is
    // still raised below.
    if (TalkableClient* character = talkableClient) {
        Listen(character->DialogFinished, character, [this] {
            Log::Info("Current tutorial step interaction!");
            CompleteObjective(*this);
        });
        arrow.ShowOver(character->transform());
        character->SetCanInteract(true);
        if (HideArrowOnInteraction) Listen(character->OnInteractionDone, character, [this] { arrow.Hide(); });
    }
    OnStepActivate.Raise();
}

void TalkWithNpcObjective::HandleDone() {
    ListeningObjective::HandleDone();
    OnStepBecameCompleted.Raise();
    arrow.Hide();
    // Left waiting, the character would keep every customer out until the game starts again.
    ReleaseWaitingCustomer();
}

void TalkWithNpcObjective::OnCompletedAndInactiveStep() {
    ListeningObjective::OnCompletedAndInactiveStep();
    if (!talkableClient) return;
    talkableClient->object().SetActive(false);
    ReleaseWaitingCustomer();
}

void TalkWithNpcObjective::ReleaseWaitingCustomer() {
    if (!talkableClient) return;
    WaitingClient* waiting = talkableClient->GetComponent<WaitingClient>();
    if (!waiting) return;
    waiting->Disconnect();
    if (ClientManager::Instance) {
        const SceneObject* character = &talkableClient->object();
        // The list holds StoreClient references while the step knows a TalkableClient, so the two
        // are matched by the scene object they share. Empty entries don't match and stay in the
        // list.
        std::erase_if(ClientManager::Instance->ShoppingClients(),
                      [character](const Ref<StoreClient>& client) { return client && &client->object() == character; });
    }
}

}  // namespace ink
