#include "game/customers/NpcAppearanceController.h"

#include "engine/content/Fields.h"
#include "engine/scene/Random.h"

namespace ink {

INK_REGISTER(NpcAppearanceController);

namespace {

/// Switches on one of the variants, drawn uniformly, and off all the others.
void PickOne(const std::vector<Ref<SceneObject>>& variants) {
    if (variants.empty()) return;
    int chosen = Random::Range(0, static_cast<int>(variants.size()));
    for (size_t i = 0; i < variants.size(); ++i) {
        if (variants[i]) variants[i]->SetActive(static_cast<int>(i) == chosen);
    }
}

}  // namespace

void NpcAppearanceController::Describe(Fields& fields) {
    fields("hairs", hairs)("faces", faces);
}

void NpcAppearanceController::OnCreate() {
    PickOne(hairs);
    PickOne(faces);
}

}  // namespace ink
