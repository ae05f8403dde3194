/*
 * Handles a decoration's dirt, cleaning, long press and saving. A tap enters through
 * OnInteractionAction: a dirty piece is cleaned at once, while a clean one starts the long press
 * check, and HandleLongClick then hands the piece to the InteractionSystem. SetDirty is where
 * isDirty changes and where DirtyStatusChanged is raised; showing the dirt is left to the
 * IDirtyState component that DirtPart finds. The saved record is keyed by furnitureId, which
 * shifts when a decoration with a lower number is removed.
 */
#include "game/shop/DecorationFurniture.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/interaction/InteractionSystem.h"
#include "game/player/PlayerObject.h"
#include "game/save/DataSaver.h"
#include "game/save/SaveRecords.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureReplaceHelper.h"
#include "game/shop/IDirtyState.h"

namespace ink {

INK_REGISTER(DecorationFurniture);

void DecorationFurniture::Describe(Fields& fields) {
    Furniture::Describe(fields);
    // The dirty flag is not among the fields, so a decoration starts clean until SetDirty is
    // called.
    fields("dirtyState", dirtyState);
}

void DecorationFurniture::OnCreate() {
    Furniture::OnCreate();
    // Numbers of decorations saved after a packed one move down with the records.
    if (DataSaver* saver = DataSaver::Instance) {
        saver->OnDecorationRemoved.Subscribe(this, [this](int removed) {
            // Number 5 becomes 4 when 3 is removed and stays 5 when 8 is removed. Without the
            // shift SaveData would write this record under another decoration's number.
            if (furnitureId > removed) --furnitureId;
        });
    }
}

// Takes the first component of the dirtyState object that implements IDirtyState, searching anew
// on each call. Callers must expect null, both when no object is set and when it has no such
// component.
IDirtyState* DecorationFurniture::DirtPart() const {
    if (!dirtyState) return nullptr;
    for (const auto& component : dirtyState->Components()) {
        if (auto* part = dynamic_cast<IDirtyState*>(component.get())) return part;
    }
    return nullptr;
}

bool DecorationFurniture::CanBeDirty() const {
    return DirtPart() != nullptr;
}

ActionData* DecorationFurniture::GetDefaultAction(InteractionSystem& sourceContext) {
    return sourceContext.GetAction(isDirty ? ActionType::FIX_DIRTY : ActionType::MOVE);
}

bool DecorationFurniture::SupportsLongClick() {
    InteractionSystem* system = InteractionSystem::Instance;
    // A dirty piece has to be cleaned before it can be moved, and full hands cannot pick up a
    // second object. With no InteractionSystem the hands count as empty.
    return CanInteract() && !isDirty && !blockMoving && !(system && system->CurrentGrabbedObject);
}

std::vector<ActionData*> DecorationFurniture::GetAvailableActions(InteractionSystem& sourceContext) {
    std::vector<ActionData*> actions = Furniture::GetAvailableActions(sourceContext);
    if (ActionData* pack = sourceContext.GetAction(ActionType::PACK)) actions.push_back(pack);
    return actions;
}

void DecorationFurniture::OnInteractionAction(InteractionSystem&) {
    if (isDirty) {
        SetDirty(false, true);
        SparkleClean();
        if (PlayerManager* players = PlayerManager::Instance) {
            if (Ref<PlayerObject> player = players->PlayerObject()) player->CleaningPistolPlayAnim();
        }
        // Stops here so that the tap that cleans does not also start a long press; moving the
        // piece takes another press.
        return;
    }
    if (SupportsLongClick()) StartLongClickCheck();
}

void DecorationFurniture::SparkleClean() {
    const HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    const Template* effect = hotel ? hotel->CleanFurnitureEffect() : nullptr;
    GameManager* game = GameManager::Instance;
    if (!effect || !game || !dynamic_cast<MeshRenderer*>(mainRenderer.get())) return;
    // The decoration may be destroyed during the delay, so the callback carries a Ref beside the
    // raw this and tests it before touching a member.
    game->DelayedAction(sparkleDelay, [this, alive = Ref<DecorationFurniture>(this), effect] {
        if (!alive || !mainRenderer) return;
        const Vec3 position = transform().Position();
        SceneObject& sparkle = Instantiate(*effect, position, noRotation);
        sparkle.transform().SetLocalScale(Vec3{sparkleScale});
        // The sparks rise from all over the decoration's shape.
        const Bounds shape = mainRenderer->WorldBounds();
        for (ParticleSystem* particles : sparkle.GetComponentsInChildren<ParticleSystem>()) {
            // The sparkle is scaled, so offset and extents are divided by that scale first: a half
            // width of 0.6 becomes 0.5, which the scale of 1.2 brings back to 0.6.
            particles->SetEmitBox({(shape.center - position) / sparkleScale, shape.extents / sparkleScale});
        }
    });
}

void DecorationFurniture::HandleLongClick() {
    if (InteractionSystem* system = InteractionSystem::Instance) system->HandleLongClicked(*this);
}

void DecorationFurniture::SetDirty(bool dirty, bool animate) {
    try {
        if (dirty) {
            // Without a dirt part the decoration never gets dirty.
            if (IDirtyState* part = DirtPart()) {
                isDirty = true;
                part->MakeDirty(animate);
            } else {
                isDirty = false;
            }
        } else {
            // Cleared before the part is looked up, so a piece without one still ends up clean
            // although the missing part is logged as an error.
            isDirty = false;
            IDirtyState* part = DirtPart();
            if (!part) throw std::runtime_error("the decoration has no part that shows dirt");
            part->UnDirty(animate);
            SetHighlightEnabled(false);
        }
    } catch (const std::exception& error) {
        Log::Error("for FurnitureData.ProductId: {}:\n{}", furnitureData ? furnitureData->ProductId() : -1,
                   error.what());
    }
    // Reached after a logged error too, so listeners must not take the event as proof that the
    // state changed.
    DirtyStatusChanged.Raise(this);
}

void DecorationFurniture::DisableOutline() {
    SetNeedOutline(false);
    ShowOutline(false);
    for (FurnitureReplaceHelper* helper : GetComponentsInChildren<FurnitureReplaceHelper>(Inactive::Include)) {
        helper->SetNeedOutline(false);
        helper->ShowOutline(false);
    }
}

void DecorationFurniture::SaveData(bool force) {
    FurnitureRecord record;
    // When FillRecord returns false nothing is handed to the saver.
    if (DataSaver* saver = DataSaver::Instance; saver && FillRecord(record))
        saver->SaveDecoration(furnitureId, record, force);
}

}  // namespace ink
