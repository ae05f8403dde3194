#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "game/interaction/Interactable.h"

namespace ink {

class ClientModel;
class IconClient;
class Outline;
class StoreClient;
class WalkingClient;

/// A character the player taps to talk to. During the dialog it faces the player, its own camera is active and its
/// sign is hidden; a one-time character stays untappable afterwards.
class TalkableClient final : public Interactable {
public:
    void Describe(Fields& fields) override;
    void OnInteractionAction(InteractionSystem& sourceContext) override;

    void StartDialog();
    /// Bound to the dialog's interface in content.
    void EndDialog();
    void SetCanInteract(bool value) { Interactable::SetCanInteract(value); }
    /// Shows the sign exactly when showIcon is set and the extra condition holds.
    void UpdateSignState();
    /// An extra condition for showing the sign; none means always.
    void SetShowIconAdditionalCondition(std::function<bool()> condition) {
        ShowIconAdditionalCondition = std::move(condition);
    }

    ink::IconClient* IconClient() const { return iconClient.get(); }
    bool IsDialogActive() const { return isDialogActive; }

    Event<> DialogBegin;
    Event<> DialogFinished;

    Ref<ink::ClientModel> clientModel;
    Ref<ink::StoreClient> storeClient;
    Ref<ink::WalkingClient> walkingClient;
    bool showIcon = false;
    Ref<ink::IconClient> iconClient;
    Ref<SceneObject> dialogCamera;
    bool oneTimeDialog = false;
    Ref<Outline> outlineFast;

protected:
    void OnStart() override;

private:
    bool SignCondition() const;

    bool isDialogActive = false;
    std::function<bool()> ShowIconAdditionalCondition;
};

}  // namespace ink
