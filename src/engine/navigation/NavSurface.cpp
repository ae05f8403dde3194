/*
 * Describes the walkable region and its agent, and asks the NavigationSystem to build or drop the
 * mesh for it. Nothing is built on start unless buildOnStart is set; otherwise Rebuild has to be
 * called.
 */
#include "engine/navigation/NavSurface.h"

#include "engine/content/Fields.h"
#include "engine/navigation/NavigationSystem.h"

namespace ink {

INK_REGISTER(NavSurface);

void NavSurface::Describe(Fields& fields) {
    fields("layers", layers)("walkable", walkable)("center", center)("size", size)("buildOnStart", buildOnStart);
    fields("agentRadius", settings.agentRadius)("agentHeight", settings.agentHeight)("stepHeight", settings.stepHeight)(
        "storeyHeight", settings.storeyHeight);
    if (settings.agentRadius <= 0 || settings.agentHeight <= 0 || settings.stepHeight < 0) {
        fields.Fail("the agent's radius and height must be above 0, and its step no less than 0");
    }
    if (settings.storeyHeight < settings.agentHeight) fields.Fail("a storey must be higher than an agent");
}

void NavSurface::Rebuild() {
    Service<NavigationSystem>().Build(*this);
}

void NavSurface::OnStart() {
    if (buildOnStart) Rebuild();
}

void NavSurface::OnDisable() {
    // The system may already be gone here, hence the look-up that can give null. Drop ignores a
    // surface that does not own the mesh.
    if (NavigationSystem* navigation = World::Current().Find<NavigationSystem>()) navigation->Drop(*this);
}

}  // namespace ink
