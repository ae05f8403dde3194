#pragma once

#include <map>
#include <string>

#include "engine/render/Renderer.h"

namespace ink {

class Model;
class Texture;

/// Shows a model. Copies of one model are drawn together whatever their tint.
///
/// Fields: "model", "color", "material", "texture", "slots" (a material for each named surface of the model), and
/// "static" for scenery that hardly ever changes, which is merged with its neighbours (changing it is allowed, but
/// merges all scenery again).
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
    void SetStatic(bool value);

    /// Worn by the model's surfaces of that slot, unless the renderer's own material covers them all.
    const Material* GetSlotMaterial(const std::string& slot) const;
    /// Null gives the surfaces their modelled look back.
    void SetSlotMaterial(const std::string& slot, const Material* value);
    bool HasSlotMaterials() const { return !slotMaterials.empty(); }
    /// By slot name.
    const std::map<std::string, const Material*, std::less<>>& SlotMaterials() const { return slotMaterials; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLookChanged() override;
    void OnTransformChanged() override { OnLookChanged(); }
    void OnLayerChanged() override { OnLookChanged(); }

    const Model* model = nullptr;
    const Texture* texture = nullptr;
    std::map<std::string, const Material*, std::less<>> slotMaterials;
    bool isStatic = false;
};

}  // namespace ink
