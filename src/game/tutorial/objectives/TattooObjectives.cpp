/*
 * Three tutorial steps that each subscribe to one event of the tattoo parlour on activation and
 * complete when it is raised. Only the cleaning step also has an arrow, shown on activation and
 * hidden in HandleDone.
 */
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

void ChangeTattooPriceObjective::SetActive() {
    ListeningObjective::SetActive();
    CompleteOn(EditTattooPriceScreen::OnChanged);
}

void CleanTattooingChairObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    arrow.Describe(fields);
}

void CleanTattooingChairObjective::SetActive() {
    ListeningObjective::SetActive();
    // Subscribed before the store is looked up, so the step can be completed even when there is no
    // store or chair for the arrow.
    CompleteOn(TattooingChairFurniture::OnClean);
    const Store* store = Environment::Instance ? Environment::Instance->GetStore() : nullptr;
    if (!store) return;
    const std::vector<TattooingChairFurniture*> chairs = store->GetTattooingChairFurniture();
    if (!chairs.empty() && chairs.front()) arrow.ShowOver(chairs.front()->transform());
}

void CleanTattooingChairObjective::HandleDone() {
    ListeningObjective::HandleDone();
    arrow.Hide();
}

void FinishTattooObjective::SetActive() {
    ListeningObjective::SetActive();
    // The event belongs to the manager instance, so without one at activation this step subscribes
    // to nothing.
    if (TattooingManager* tattooing = TattooingManager::Instance) {
        CompleteOn(tattooing->OnTattooingComplete, tattooing);
    }
}

}  // namespace ink
