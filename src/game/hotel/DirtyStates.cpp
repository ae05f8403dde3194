/*
 * Switches objects between a clean and a dirty look, at once or over dirtyAnimTime seconds. The
 * material and the move-or-rotate components send MakeDirty and UnDirty through one SetAll, which
 * picks the stored value for the wanted side and applies it to each usable entry. RotateDirty
 * instead draws one of several dirty angles on each call and returns to a single clean one. The
 * look lives in the materials and transforms themselves; no component here records whether it is
 * dirty.
 */
#include "game/hotel/DirtyStates.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Random.h"
#include "engine/scene/Transform.h"

namespace ink {

INK_REGISTER(ChangeRendererMaterialPropertyDirty);
INK_REGISTER(MoveOrRotateObjectDirty);
INK_REGISTER(RotateDirty);

namespace {

/// The renderer's material of that index: its own first, if it has one, then its model's slots by name.
const Material* MaterialAt(const Renderer& renderer, int index) {
    // The list is rebuilt on each call, and a missing own material shifts the slots down. With an
    // own material and slots a and b, index 1 is a; without the own material, index 1 is b. An
    // index outside the list, such as -1, gives null.
    std::vector<const Material*> materials;
    if (const Material* own = renderer.GetMaterial()) materials.push_back(own);
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer)) {
        for (const auto& [slot, material] : mesh->SlotMaterials()) materials.push_back(material);
    }
    return index >= 0 && index < static_cast<int>(materials.size()) ? materials[index] : nullptr;
}

}  // namespace

// A material's value --------------------------------------------------------------------------------------------

void ChangeRendererMaterialPropertyDirty::Describe(Fields& fields) {
    fields("changeRendererDatas", changeRendererDatas);
}

void ChangeRendererMaterialPropertyDirty::MakeDirty(bool anim) {
    SetAll(true, anim);
}

void ChangeRendererMaterialPropertyDirty::UnDirty(bool anim) {
    SetAll(false, anim);
}

void ChangeRendererMaterialPropertyDirty::SetAll(bool dirty, bool anim) {
    // Tweens from an earlier call are ended first, or they would go on writing over the values set
    // below. Clearing the list also drops the finished ones.
    for (Tween& tween : tweens) tween.Kill();
    tweens.clear();
    for (const ChangeRendererData& data : changeRendererDatas) {
        if (!data.renderer) continue;
        const Material* material = MaterialAt(*data.renderer, data.materialIndex);
        // An entry whose material or property cannot be found is logged and skipped, and the
        // remaining entries still change.
        if (!material || !material->GetFloat(data.shaderPropertyId)) {
            Log::Warning("{}: the renderer has no material {} with a value \"{}\"", object().Name(), data.materialIndex,
                         data.shaderPropertyId);
            continue;
        }
        const float target = dirty ? data.dirtyValue : data.defaultValue;
        // The tween's callback outlives this loop step, so it captures its own copy of the name
        // instead of a reference into the list.
        const std::string property = data.shaderPropertyId;
        if (!anim) {
            material->SetFloat(property, target);
            continue;
        }
        // Starting from the current value avoids a jump when a change is interrupted: if grime
        // going from 0 to 1 is stopped at 0.4, the way back runs from 0.4 to 0. The check above
        // has already shown that the value exists.
        const float from = *material->GetFloat(property);
        tweens.push_back(TweenValue(*this, from, target, dirtyAnimTime,
                                    [material, property](float value) { material->SetFloat(property, value); }));
    }
}

// Objects moved, turned or scaled -------------------------------------------------------------------------------

void MoveRotateOrScaleObject::FillDefaultLocalPositionFromTransform() {
    // To record an entry, pose the object clean and call the default Fill methods, then pose it
    // dirty and call the dirty ones. They copy local values, relative to the parent, and do so
    // whether or not the channel's use flag is set.
    if (transform) defaultLocalPosition = transform->LocalPosition();
}
void MoveRotateOrScaleObject::FillDirtyLocalPositionFromTransform() {
    if (transform) dirtyLocalPosition = transform->LocalPosition();
}
void MoveRotateOrScaleObject::FillDefaultLocalEulerAnglesFromTransform() {
    if (transform) defaultLocalEulerAngles = transform->LocalEulerAngles();
}
void MoveRotateOrScaleObject::FillDirtyLocalEulerAnglesFromTransform() {
    if (transform) dirtyLocalEulerAngles = transform->LocalEulerAngles();
}
void MoveRotateOrScaleObject::FillDefaultLocalScaleFromTransform() {
    if (transform) defaultLocalScale = transform->LocalScale();
}
void MoveRotateOrScaleObject::FillDirtyLocalScaleFromTransform() {
    if (transform) dirtyLocalScale = transform->LocalScale();
}
void MoveRotateOrScaleObject::SetDefaultLocalPositionToTransform() {
    // The Set methods write the stored value at once, without a tween, and also ignore the use
    // flags, so a pose can be previewed before its channel is switched on.
    if (transform) transform->SetLocalPosition(defaultLocalPosition);
}
void MoveRotateOrScaleObject::SetDirtyLocalPositionToTransform() {
    if (transform) transform->SetLocalPosition(dirtyLocalPosition);
}
void MoveRotateOrScaleObject::SetDefaultLocalEulerAnglesToTransform() {
    if (transform) transform->SetLocalEulerAngles(defaultLocalEulerAngles);
}
void MoveRotateOrScaleObject::SetDirtyLocalEulerAnglesToTransform() {
    if (transform) transform->SetLocalEulerAngles(dirtyLocalEulerAngles);
}
void MoveRotateOrScaleObject::SetDefaultLocalScaleToTransform() {
    if (transform) transform->SetLocalScale(defaultLocalScale);
}
void MoveRotateOrScaleObject::SetDirtyLocalScaleToTransform() {
    if (transform) transform->SetLocalScale(dirtyLocalScale);
}

void MoveOrRotateObjectDirty::Describe(Fields& fields) {
    fields("objects", objects);
}

void MoveOrRotateObjectDirty::MakeDirty(bool anim) {
    SetAll(true, anim);
}

void MoveOrRotateObjectDirty::UnDirty(bool anim) {
    SetAll(false, anim);
}

void MoveOrRotateObjectDirty::SetAll(bool dirty, bool anim) {
    for (const MoveRotateOrScaleObject& each : objects) {
        if (!each.transform) continue;
        Transform& target = *each.transform;
        // This ends the tweens on the transform as a whole, so it has to come before the channels:
        // called between them, it would also stop the move just started.
        if (anim) KillTweens(target);
        // Each channel is handled on its own, and one that is switched off keeps whatever value
        // the transform has. An entry with only useRotate set turns in place, and its stored
        // positions and scales are not read.
        if (each.useMove) {
            const Vec3 position = dirty ? each.dirtyLocalPosition : each.defaultLocalPosition;
            if (anim) {
                TweenLocalMove(target, position, dirtyAnimTime);
            } else {
                target.SetLocalPosition(position);
            }
        }
        if (each.useRotate) {
            const Vec3 angles = dirty ? each.dirtyLocalEulerAngles : each.defaultLocalEulerAngles;
            if (anim) {
                TweenLocalRotate(target, FromEuler(angles), dirtyAnimTime);
            } else {
                target.SetLocalEulerAngles(angles);
            }
        }
        if (each.useScale) {
            const Vec3 scale = dirty ? each.dirtyLocalScale : each.defaultLocalScale;
            if (anim) {
                TweenScale(target, scale, dirtyAnimTime);
            } else {
                target.SetLocalScale(scale);
            }
        }
    }
}

// One pivot turned askew ------------------------------------------------------------------------------------------

void RotateDirty::Describe(Fields& fields) {
    fields("pivot", pivot)("defaultLocalEulerAngles", defaultLocalEulerAngles);
    fields("dirtyLocalEulerAnglesOptions", dirtyLocalEulerAnglesOptions);
}

void RotateDirty::MakeDirty(bool anim) {
    // Without any dirty angles the pivot stays as it is, and the random pick below is never asked
    // to choose from an empty list.
    if (!pivot || dirtyLocalEulerAnglesOptions.empty()) return;
    // The pick is used directly as an index, so with three options it must be 0, 1 or 2. A
    // repeated call draws again and may turn the pivot to another angle.
    const int pick = Random::Range(0, static_cast<int>(dirtyLocalEulerAnglesOptions.size()));
    const Vec3 angles = dirtyLocalEulerAnglesOptions[pick];
    if (anim) {
        TweenLocalRotate(*pivot, FromEuler(angles), dirtyAnimTime);
    } else {
        pivot->SetLocalEulerAngles(angles);
    }
}

void RotateDirty::UnDirty(bool anim) {
    // The clean angle does not come from the options, so this works even when that list is empty.
    if (!pivot) return;
    if (anim) {
        TweenLocalRotate(*pivot, FromEuler(defaultLocalEulerAngles), dirtyAnimTime);
    } else {
        pivot->SetLocalEulerAngles(defaultLocalEulerAngles);
    }
}

}  // namespace ink
