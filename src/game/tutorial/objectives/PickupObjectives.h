#pragma once

#include <vector>

#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

class CardboxGeneral;
class Interactable;

/// A step that waits for the player to pick up a delivered box of some kind. It points at the box in the delivery
/// zones nearest to the player; without one it points at nothing and waits all the same, for a box delivered later.
/// Unlike the other kinds it runs no activation calls of the designer.
class PickupCardboxObjective : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void HandleDone() override;

    StepArrow arrow;

protected:
    /// Listens for the tap, with an arrow over the nearest of `boxes` when there are any.
    void WaitForBox(const std::vector<CardboxGeneral*>& boxes);
    virtual bool IsWanted(Interactable& tapped) const = 0;

private:
    void OnInteractionDoneStatic(Interactable* tapped);
};

/// A step that waits for a tap on a furniture box.
class PickupFurnitureCardboxObjective final : public PickupCardboxObjective {
public:
    void SetActive() override;

private:
    bool IsWanted(Interactable& tapped) const override;
};

/// A step that waits for a tap on a product box, the delivery vehicle's too. With no box lying there it is passed at
/// once when the shop has no cupboard or some cupboard holds products, as nothing is left to stock then.
class PickupProductCardboxObjective final : public PickupCardboxObjective {
public:
    void SetActive() override;

private:
    bool IsWanted(Interactable& tapped) const override;
};

}  // namespace ink
