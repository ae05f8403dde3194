/*
 * Turns the resolution setting into the render scene's quality level: 0 when lowered, otherwise
 * the default index from the content. With a default of 0 both settings give the same level.
 */
#include "game/core/QualityManager.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/render/RenderScene.h"

namespace ink {

INK_REGISTER(QualityManager);

void QualityManager::Describe(Fields& fields) {
    fields("DefaultQualityIndex", DefaultQualityIndex);
    // Checked after the field is named, so that the test sees the value from the content and not
    // the built-in 1.
    if (DefaultQualityIndex < 0 || DefaultQualityIndex > 1) fields.Fail("the quality level is 0 or 1");
    fields.Operation("SetLowerResolution", this, &QualityManager::SetLowerResolution);
}

void QualityManager::SetLowerResolution(bool flag) {
    Log::Info("Setting lower resolution {}", flag);
    Service<RenderScene>().qualityLevel = flag ? 0 : DefaultQualityIndex;
}

}  // namespace ink
