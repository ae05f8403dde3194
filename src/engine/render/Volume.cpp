/*
 * Lets content describe a grade, and keeps each Volume listed in the RenderScene between OnEnable
 * and OnDisable.
 */
#include "engine/render/Volume.h"

#include "engine/content/Fields.h"
#include "engine/render/RenderScene.h"

namespace ink {

INK_REGISTER(VolumeProfile);
INK_REGISTER(Volume);

void VolumeProfile::Describe(Fields& fields) {
    fields("exposure", exposure)("contrast", contrast)("saturation", saturation)("tint", tint);
    fields("vignette", vignette)("bloom", bloom);
}

void Volume::Describe(Fields& fields) {
    fields("profile", profile);
}

void Volume::OnEnable() {
    Service<RenderScene>().Add(this);
}

// Takes back the pointer that OnEnable handed over, before the component is destroyed.
void Volume::OnDisable() {
    Service<RenderScene>().Remove(this);
}

}  // namespace ink
