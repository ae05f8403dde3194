/*
 * Runs a tap-to-talk dialog with a character. A tap reaches StartDialog, which turns off further
 * taps, faces the player, switches the dialog camera on and raises DialogBegin; EndDialog undoes
 * the tap lock and camera and raises DialogFinished. The sign over the character depends on
 * showIcon and an optional condition that other code may set.
 */
#include "game/customers/TalkableClient.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/render/Outline.h"
#include "engine/scene/Transform.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneUtilities.h"
#include "game/customers/ClientModel.h"
#include "game/customers/StoreClient.h"
#include "game/customers/WalkingClient.h"
#include "game/player/PlayerObject.h"

namespace ink {

INK_REGISTER(TalkableClient);

void TalkableClient::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("clientModel", clientModel)("storeClient", storeClient)("walkingClient", walkingClient);
    fields("showIcon", showIcon)("iconClient", iconClient)("dialogCamera", dialogCamera);
    fields("oneTimeDialog", oneTimeDialog)("outlineFast", outlineFast);
    fields("DialogBegin", DialogBegin)("DialogFinished", DialogFinished);
    fields.Operation("EndDialog", this, &TalkableClient::EndDialog);
}

void TalkableClient::OnStart() {
    if (clientModel) clientModel->PlayIdle();
}

void TalkableClient::OnInteractionAction(InteractionSystem& /*sourceContext*/) {
    Log::Info("talkable client interaction");
    StartDialog();
}

void TalkableClient::StartDialog() {
    isDialogActive = true;
    SetCanInteract(false);
    PlayerManager* players = PlayerManager::Instance.get();
    if (players && players->PlayerObject()) {
        Vec3 direction = players->PlayerObject()->transform().Position() - transform().Position();
        // Dropping the height keeps the character upright when the player's origin is higher or
        // lower: an offset of (3, 1, 4) becomes (3, 0, 4).
        direction.y = 0;
        transform().SetRotation(LookRotation(Normalized(direction), worldUp));
    }
    if (dialogCamera) dialogCamera->SetActive(true);
    DialogBegin.Raise();
    if (showIcon && iconClient) iconClient->ShowSign(false);
}

void TalkableClient::EndDialog() {
    isDialogActive = false;
    if (!oneTimeDialog) SetCanInteract(true);
    if (dialogCamera) dialogCamera->SetActive(false);
    if (showIcon && SignCondition() && iconClient) iconClient->ShowSign(true);
    // Raised last, so listeners find the dialog already inactive and the camera off, and a change
    // they make to tapping or the sign is not overwritten here.
    DialogFinished.Raise();
}

bool TalkableClient::SignCondition() const {
    // Calling an empty std::function throws, so the unset case is tested first and counts as true.
    return !ShowIconAdditionalCondition || ShowIconAdditionalCondition();
}

void TalkableClient::UpdateSignState() {
    if (iconClient) iconClient->ShowSign(showIcon && SignCondition());
}

}  // namespace ink
