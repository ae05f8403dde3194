#include "game/tutorial/objectives/TalkWithNpcObjective.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "game/customers/ClientManager.h"
#include "game/customers/TalkableClient.h"
#include "game/customers/WaitingClient.h"

namespace ink {

INK_REGISTER(TalkWithNpcObjective);

void TalkWithNpcObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("talkableClient", talkableClient)("HideArrowOnInteraction", HideArrowOnInteraction);
    arrow.Describe(fields);
}

void TalkWithNpcObjective::SetActive() {
    PlayerObjective::SetActive();
    if (talkableClient) {
        talkableClient->DialogFinished.Subscribe(this, &TalkWithNpcObjective::OnDialogFinished);
        arrow.ShowOver(talkableClient->transform());
        talkableClient->SetCanInteract(true);
        if (HideArrowOnInteraction) {
            talkableClient->OnInteractionDone.Subscribe(this, &TalkWithNpcObjective::OnCharacterTapped);
        }
    }
    OnStepActivate.Raise();
}

void TalkWithNpcObjective::OnCharacterTapped() {
    arrow.Hide();
}

void TalkWithNpcObjective::OnDialogFinished() {
    Log::Info("Current tutorial step interaction!");
    CompleteObjective(*this);
}

void TalkWithNpcObjective::HandleDone() {
    PlayerObjective::HandleDone();
    if (talkableClient) {
        talkableClient->DialogFinished.Unsubscribe(this);
        talkableClient->OnInteractionDone.Unsubscribe(this);
    }
    PlayerObjective::HandleDone();
    arrow.Hide();
    // Left waiting, the character would keep every customer out until the game starts again.
    ReleaseWaitingCustomer();
}

void TalkWithNpcObjective::OnCompletedAndInactiveStep() {
    PlayerObjective::OnCompletedAndInactiveStep();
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
        std::erase_if(ClientManager::Instance->ShoppingClients(),
                      [character](const Ref<StoreClient>& client) { return client && &client->object() == character; });
    }
}

}  // namespace ink
