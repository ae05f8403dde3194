#include "game/customers/WorkProgressor.h"

#include "engine/content/Fields.h"
#include "engine/ui/Graphic.h"

namespace ink {

INK_REGISTER(WorkProgressor);

void WorkProgressor::Describe(Fields& fields) {
    fields("image", image);
}

void WorkProgressor::SetProgress(float value) {
    if (image) image->SetFillAmount(value);
}

}  // namespace ink
