#include "game/tutorial/objectives/TattooObjectives.h"

#include "engine/content/Fields.h"
#include "game/shop/Environment.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/tattoo/TattooingManager.h"
#include "game/tattoo/screens/EditTattooPriceScreen.h"

namespace ink {

INK_REGISTER(ChangeTattooPriceObjective);
INK_REGISTER(CleanTattooingChairObjective);
INK_REGISTER(FinishTattooObjective);

// The price editor

void ChangeTattooPriceObjective::SetActive() {
    PlayerObjective::SetActive();
    EditTattooPriceScreen::OnChanged.Subscribe(this, &ChangeTattooPriceObjective::OnChanged);
}

void ChangeTattooPriceObjective::OnChanged() {
    CompleteObjective(*this);
}

void ChangeTattooPriceObjective::HandleDone() {
    PlayerObjective::HandleDone();
    EditTattooPriceScreen::OnChanged.Unsubscribe(this);
}

// Cleaning a chair

void CleanTattooingChairObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    arrow.Describe(fields);
}

void CleanTattooingChairObjective::SetActive() {
    PlayerObjective::SetActive();
    TattooingChairFurniture::OnClean.Subscribe(this, &CleanTattooingChairObjective::OnClean);
    const Store* store = Environment::Instance ? Environment::Instance->GetStore() : nullptr;
    if (!store) return;
    const std::vector<TattooingChairFurniture*> chairs = store->GetTattooingChairFurniture();
    if (!chairs.empty() && chairs.front()) arrow.ShowOver(chairs.front()->transform());
}

void CleanTattooingChairObjective::OnClean() {
    CompleteObjective(*this);
}

void CleanTattooingChairObjective::HandleDone() {
    PlayerObjective::HandleDone();
    TattooingChairFurniture::OnClean.Unsubscribe(this);
    arrow.Hide();
}

// Finishing a tattoo

void FinishTattooObjective::SetActive() {
    PlayerObjective::SetActive();
    if (TattooingManager::Instance) {
        TattooingManager::Instance->OnTattooingComplete.Subscribe(this, &FinishTattooObjective::OnTattooingComplete);
    }
}

void FinishTattooObjective::OnTattooingComplete() {
    CompleteObjective(*this);
}

void FinishTattooObjective::HandleDone() {
    PlayerObjective::HandleDone();
    if (TattooingManager::Instance) TattooingManager::Instance->OnTattooingComplete.Unsubscribe(this);
}

}  // namespace ink
