/*
 * Polls the objects below a parent until one of the named class appears, then ends the step.
 * Finishing stops the poll.
 */
#include "game/tutorial/objectives/HasObjectsOfType.h"

#include <fmt/format.h>

#include "engine/content/Fields.h"
#include "engine/scene/Transform.h"
#include "game/tutorial/objectives/ObjectClass.h"

namespace ink {

INK_REGISTER(HasObjectsOfType);

void HasObjectsOfType::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields.Required("Parent", Parent)("TypeName", TypeName)("timeoutCheck", timeoutCheck);
    if (!ObjectClass::Find(TypeName)) {
        fields.Fail(fmt::format("TypeName \"{}\" names no class of the game; it may be one of: {}", TypeName,
                                fmt::join(ObjectClass::Names(false), ", ")));
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(timeoutCheck > 0)) fields.Fail("timeoutCheck must be above 0");
}

void HasObjectsOfType::SetActive() {
    ListeningObjective::SetActive();
    // Stops an earlier poll first, so activating twice does not leave two running.
    polling.Stop();
    polling = StartRoutine(Poll());
}

// Looks before it first waits, so an object already there completes the step without a delay. A
// null Parent counts as nothing found, and polling goes on.
Routine HasObjectsOfType::Poll() {
    const ObjectClass* type = ObjectClass::Find(TypeName);
    if (!type) co_return;
    while (!Parent || type->FindBelow(Parent->object()).empty()) co_await Seconds(timeoutCheck);
    CompleteObjective(*this);
}

void HasObjectsOfType::HandleDone() {
    ListeningObjective::HandleDone();
    polling.Stop();
}

}  // namespace ink
