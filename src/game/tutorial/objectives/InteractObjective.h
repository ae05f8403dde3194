#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

class Interactable;
struct ObjectClass;

/// A step that waits for the player to tap one of the listed objects, with an arrow over the first of them.
///
/// It also places the arrows of every kind: over the top of the target's bounds, or at the target's own position, plus
/// the kind's offset.
class InteractObjective : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    void HandleDone() override;

    /// Where an arrow over the object stands: the top centre of its bounds, or its own position when forced or when
    /// the bounds have no width; then `arrowPosDiff` is added.
    static Vec3 GetArrowPos(Interactable& obj, bool forceUseTargetTransformPosition, Vec3 arrowPosDiff);
    static Vec3 GetArrowPos(Transform& tr, bool forceUseTargetTransformPosition, Vec3 arrowPosDiff);
    /// The object's renderer box when it has a width; otherwise a box at the object's position grown by each active
    /// direct child that has something drawn on it or below it: the child's renderer box, or for a child without a
    /// renderer its own bounds by this same rule.
    static Bounds getBounds(SceneObject& obj);
    /// The object's renderer box, or an empty box at its position when it has no renderer.
    static Bounds getRenderBounds(SceneObject& obj);

    std::vector<Ref<Interactable>> InteractObjects;
    StepArrow arrow;
};

/// A step that waits for a tap on any active interactable of one class below a parent, such as any of the boxes in the
/// delivery zone. The objects are gathered as the step becomes current.
class InteractableOfType final : public InteractObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;

    Ref<Transform> Parent;
    std::string TypeName = "Cardbox";

private:
    const ObjectClass* objectType = nullptr;
};

/// A step that waits for a tap on any price label, with an arrow over the first one set up.
class InteractWithPriceLabel final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    void HandleDone() override;

    StepArrow arrow;
};

}  // namespace ink
