#pragma once

#include "engine/render/Renderer.h"

namespace ink {

class Model;
class Texture;

/// Shows a model. Copies of one model are drawn together whatever their tint.
///
/// Fields: "model", "color", "material", "texture", and "static" for scenery that hardly ever changes, which is merged
/// with its neighbours (changing it is allowed, but merges all scenery again).
class MeshRenderer final : public Renderer {
public:
    void Describe(Fields& fields) override;

    Bounds LocalBounds() const override;

    const Model* GetModel() const { return model; }
    void SetModel(const Model* value);
    /// Replaces the model's pictures; null gives them back.
    const Texture* GetTexture() const { return texture; }
    void SetTexture(const Texture* value);
    bool IsStatic() const { return isStatic; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLookChanged() override;
    void OnTransformChanged() override { OnLookChanged(); }
    void OnLayerChanged() override { OnLookChanged(); }

    const Model* model = nullptr;
    const Texture* texture = nullptr;
    bool isStatic = false;
};

}  // namespace ink
