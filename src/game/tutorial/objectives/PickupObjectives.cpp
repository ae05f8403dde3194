/*
 * Runs the steps that wait for a tap on a delivered box. SetActive gathers the active boxes of one
 * class from the spawners and passes them to WaitForBox, which listens to the static interaction
 * event and points the arrow. Each tap is then put to the derived class's IsWanted, and a match
 * completes the step. The gathered list serves the arrow and the early pass of the product step; a
 * tap is judged by class, not by membership of that list.
 */
#include "game/tutorial/objectives/PickupObjectives.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/Transform.h"
#include "game/core/PlayerManager.h"
#include "game/player/PlayerObject.h"
#include "game/shop/Cardbox.h"
#include "game/shop/CardboxFurniture.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/ObjectSpawner.h"
#include "game/shop/Store.h"

namespace ink {

INK_REGISTER(PickupFurnitureCardboxObjective);
INK_REGISTER(PickupProductCardboxObjective);

namespace {

/// The boxes of the kind that lie, active, in every delivery zone.
template <class Box>
std::vector<CardboxGeneral*> BoxesInSpawners() {
    std::vector<CardboxGeneral*> boxes;
    for (const ObjectSpawner* spawner : ObjectSpawner::Spawners()) {
        if (!spawner || !spawner->object().IsActive()) continue;
        for (Box* box : spawner->object().GetComponentsInChildren<Box>()) boxes.push_back(box);
    }
    Log::Info("cardboxes: {}", boxes.size());
    return boxes;
}

/// The box nearest to the player, or the first without a player.
CardboxGeneral* NearestToPlayer(const std::vector<CardboxGeneral*>& boxes) {
    const PlayerObject* player = PlayerManager::Instance ? PlayerManager::Instance->PlayerObject().get() : nullptr;
    // `boxes` must not be empty, as front() is used here and below; WaitForBox checks that before
    // calling.
    if (!player) return boxes.front();
    const Vec3 from = player->transform().Position();
    CardboxGeneral* nearest = boxes.front();
    float best = std::numeric_limits<float>::max();
    for (CardboxGeneral* box : boxes) {
        const float distance = glm::distance(from, box->transform().Position());
        // The strict comparison keeps the earlier box on a tie: distances of 4, 2 and 2 choose the
        // second box.
        if (distance < best) {
            best = distance;
            nearest = box;
        }
    }
    return nearest;
}

/// Nothing is left to stock: the shop has no cupboard, or some cupboard holds products.
bool NothingToStock() {
    const Store* store = Environment::Instance ? Environment::Instance->GetStore() : nullptr;
    // A missing store counts as nothing to stock, just like a store without cupboards.
    if (!store || store->GetCupboards().empty()) return true;
    for (const Cupboard* cupboard : store->GetCupboards()) {
        if (cupboard && cupboard->HasProducts()) return true;
    }
    return false;
}

}  // namespace

void PickupCardboxObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    arrow.Describe(fields);
}

void PickupCardboxObjective::WaitForBox(const std::vector<CardboxGeneral*>& boxes) {
    // The SetActive overrides here do not call the base's, so the listening of an earlier
    // activation is ended at this point; otherwise a repeated activation would subscribe twice.
    StopListening();
    Listen(Interactable::OnInteractionDoneStatic, nullptr,
           [this](Interactable* tapped) { OnInteractionDoneStatic(tapped); });
    if (!boxes.empty()) arrow.ShowOver(NearestToPlayer(boxes)->transform());
}

void PickupCardboxObjective::OnInteractionDoneStatic(Interactable* tapped) {
    if (!tapped || !IsWanted(*tapped)) return;
    // Listening ends before the step completes, so a tap reported during completion does not
    // complete it again.
    StopListening();
    CompleteObjective(*this);
}

void PickupCardboxObjective::HandleDone() {
    ListeningObjective::HandleDone();
    arrow.Hide();
}

void PickupFurnitureCardboxObjective::SetActive() {
    WaitForBox(BoxesInSpawners<CardboxFurniture>());
}

bool PickupFurnitureCardboxObjective::IsWanted(Interactable& tapped) const {
    return dynamic_cast<CardboxFurniture*>(&tapped) != nullptr;
}

void PickupProductCardboxObjective::SetActive() {
    const std::vector<CardboxGeneral*> boxes = BoxesInSpawners<Cardbox>();
    // Both conditions are needed. With no box and two empty cupboards the step waits for a
    // delivery; if one of the two holds products, it passes at once.
    if (boxes.empty() && NothingToStock()) {
        CompleteObjective(*this);
        return;
    }
    WaitForBox(boxes);
}

bool PickupProductCardboxObjective::IsWanted(Interactable& tapped) const {
    return dynamic_cast<Cardbox*>(&tapped) != nullptr;
}

}  // namespace ink
