/*
 * Shows a job's progress on an interface fill, a scaled bar in the world, or both.
 */
#include "game/customers/WorkProgressor.h"

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace ink {

INK_REGISTER(WorkProgressor);

void WorkProgressor::Describe(Fields& fields) {
    fields("image", image)("fill", fill);
}

void WorkProgressor::SetProgress(float value) {
    if (image) image->SetFillAmount(value);
    if (!fill) return;
    // A value of 1.4 gives 1, and -0.5 gives 0, which hides the bar and leaves its scale at 1.
    const float share = value > 0 ? Clamp01(value) : 0;
    // An empty bar is hidden rather than squeezed flat.
    fill->object().SetActive(share > 0);
    fill->SetLocalScale({share > 0 ? share : 1, 1, 1});
}

}  // namespace ink
