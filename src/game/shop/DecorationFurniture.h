#pragma once

#include "engine/base/Event.h"
#include "game/shop/Furniture.h"

namespace ink {

class IDirtyState;

/// A decoration: while placed it raises the store's income bonus. It can get dirty and be cleaned by a tap, and a
/// long press on a clean one picks it up to move it.
class DecorationFurniture : public Furniture {
public:
    void Describe(Fields& fields) override;

    void OnInteractionAction(InteractionSystem& sourceContext) override;
    /// FIX_DIRTY while dirty, else MOVE.
    ActionData* GetDefaultAction(InteractionSystem& sourceContext) override;
    bool SupportsLongClick() override;
    /// Those of furniture, then PACK.
    std::vector<ActionData*> GetAvailableActions(InteractionSystem& sourceContext) override;
    void HandleLongClick() override;
    /// Keeps the decoration's record: at once when forced, else with the timed save.
    void SaveData(bool force) override;

    void SetDirty(bool dirty, bool animate);
    /// Whether it has a part that shows dirt.
    bool CanBeDirty() const;
    /// No outline on the decoration or on its tappable helpers.
    void DisableOutline();
    bool IsDirty() const { return isDirty; }

    /// Raised with the decoration whenever its dirty state is set.
    Event<DecorationFurniture*> DirtyStatusChanged;

protected:
    void OnCreate() override;

private:
    IDirtyState* DirtPart() const;
    /// The hotel's sparkle over a cleaned decoration, a moment after the tap.
    void SparkleClean();

    static constexpr float sparkleDelay = 0.4f;  // seconds
    static constexpr float sparkleScale = 1.2f;

    bool isDirty = false;
    /// The object whose component shows the dirt, by IDirtyState; none for a decoration that never gets dirty.
    Ref<SceneObject> dirtyState;
};

}  // namespace ink
