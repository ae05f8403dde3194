#pragma once

#include "engine/base/Event.h"
#include "game/interaction/Interactable.h"

namespace ink {

class ActionData;
class Renderer;

/// One of the sign's two plates. It folds flat to hide.
class PlateModel final : public Component {
public:
    void Describe(Fields& fields) override;

    void Show();
    void Hide();
    Renderer* GetOutlineRenderer() const { return toOutline.get(); }

private:
    Ref<Renderer> toOutline;
    float foldTime = 0.3f;  // seconds
};

/// The open/closed sign by the door. A tap turns it over and opens or closes the shop for customers.
class OpenShop final : public Interactable {
public:
    void Describe(Fields& fields) override;

    void OnInteractionAction(InteractionSystem& sourceContext) override;
    ActionData* GetDefaultAction(InteractionSystem& sourceContext) override;

    /// Shows the plate of the state and opens or closes the shop.
    void ShowOpened(bool flag);
    bool IsShopOpen() const { return shopOpen; }

    Event<> OnOpen;
    Event<> OnClose;

private:
    void OnCreate() override;

    bool shopOpen = false;
    Ref<PlateModel> innerModelOpened;
    Ref<PlateModel> innerModelClosed;
    ActionData* closeAction = nullptr;
};

}  // namespace ink
