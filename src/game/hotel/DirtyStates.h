#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/shop/IDirtyState.h"

namespace ink {

class Renderer;
class Transform;

/// Seconds of an animated change of the dirty look.
inline constexpr float dirtyAnimTime = 0.3f;

/// One float property of a renderer's material, with its clean and its dirty value.
struct ChangeRendererData {
    Ref<Renderer> renderer;
    /// 0 is the renderer's own material, if it has one, and its model's slots follow in slot name order.
    int materialIndex = 0;
    /// The property's name in the material, such as "grime".
    std::string shaderPropertyId;
    float defaultValue = 0;
    float dirtyValue = 1;

    template <class Fields>
    void Describe(Fields& fields) {
        fields("renderer", renderer)("materialIndex", materialIndex)("shaderPropertyId", shaderPropertyId);
        fields("defaultValue", defaultValue)("dirtyValue", dirtyValue);
    }
};

/// Dirt as a change of material: grime on the linen, stains on a rug. The change is made on the shared material, so
/// every object wearing that material shows it.
class ChangeRendererMaterialPropertyDirty : public Component, public IDirtyState {
public:
    void Describe(Fields& fields) override;
    void MakeDirty(bool anim) override;
    void UnDirty(bool anim) override;

    std::vector<ChangeRendererData> changeRendererDatas;

private:
    void SetAll(bool dirty, bool anim);
    std::vector<Tween> tweens;
};

/// One object that dirt moves, turns or scales, with its clean and dirty local values for each channel switched on.
struct MoveRotateOrScaleObject {
    Ref<Transform> transform;
    bool useMove = false;
    Vec3 defaultLocalPosition{0};
    Vec3 dirtyLocalPosition{0};
    bool useRotate = false;
    Vec3 defaultLocalEulerAngles{0};
    Vec3 dirtyLocalEulerAngles{0};
    bool useScale = false;
    Vec3 defaultLocalScale{1};
    Vec3 dirtyLocalScale{1};

    template <class Fields>
    void Describe(Fields& fields) {
        fields("transform", transform)("useMove", useMove)("defaultLocalPosition", defaultLocalPosition);
        fields("dirtyLocalPosition", dirtyLocalPosition)("useRotate", useRotate);
        fields("defaultLocalEulerAngles", defaultLocalEulerAngles)("dirtyLocalEulerAngles", dirtyLocalEulerAngles);
        fields("useScale", useScale)("defaultLocalScale", defaultLocalScale)("dirtyLocalScale", dirtyLocalScale);
    }

    // Editing aids: copy the transform's current local values into the stored ones, or put a stored value on the
    // transform. Each does nothing without a transform.
    void FillDefaultLocalPositionFromTransform();
    void FillDirtyLocalPositionFromTransform();
    void FillDefaultLocalEulerAnglesFromTransform();
    void FillDirtyLocalEulerAnglesFromTransform();
    void FillDefaultLocalScaleFromTransform();
    void FillDirtyLocalScaleFromTransform();
    void SetDefaultLocalPositionToTransform();
    void SetDirtyLocalPositionToTransform();
    void SetDefaultLocalEulerAnglesToTransform();
    void SetDirtyLocalEulerAnglesToTransform();
    void SetDefaultLocalScaleToTransform();
    void SetDirtyLocalScaleToTransform();
};

/// Dirt as objects knocked out of place: a lamp on its side, a chair pushed askew.
class MoveOrRotateObjectDirty : public Component, public IDirtyState {
public:
    void Describe(Fields& fields) override;
    void MakeDirty(bool anim) override;
    void UnDirty(bool anim) override;

    std::vector<MoveRotateOrScaleObject> objects;

private:
    void SetAll(bool dirty, bool anim);
};

/// Dirt as a turn of one pivot to one of a few angles picked at random: a picture hanging askew.
class RotateDirty : public Component, public IDirtyState {
public:
    void Describe(Fields& fields) override;
    void MakeDirty(bool anim) override;
    void UnDirty(bool anim) override;

    Ref<Transform> pivot;
    Vec3 defaultLocalEulerAngles{0};
    std::vector<Vec3> dirtyLocalEulerAnglesOptions;
};

}  // namespace ink
