#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace ink {

class Camera;
class DrawList;
class Material;

/// Base of everything that is seen in the world. It is drawn while active and enabled, by the cameras whose mask holds
/// its object's layer. Like all components of this folder it is plain data and works without a graphics context.
class Renderer : public Component {
public:
    void Describe(Fields& fields) override;

    virtual Bounds LocalBounds() const = 0;
    Bounds WorldBounds() const { return LocalBounds().Transformed(transform().Matrix()); }

    /// This renderer's own tint. An alpha below 1 is see-through.
    Color GetColor() const { return color; }
    void SetColor(Color value);
    void SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }

    /// Null shows it as it was modelled. Only meshes wear materials.
    const Material* GetMaterial() const { return material; }
    void SetMaterial(const Material* value);

protected:
    virtual void OnLookChanged() {}

private:
    Color color;
    const Material* material = nullptr;
};

/// Base of what draws flat shapes in the world: sprites, labels, particles. These come after the solid things, are
/// hidden behind them, and are sorted by `sortingOrder` and then from far to near.
///
/// A class that overrides OnEnable or OnDisable calls these too.
class FlatRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;

    /// Called for each camera that sees the bounds. The list's transform is the object's matrix.
    virtual void Draw(DrawList& list, const Camera& camera) = 0;

    int sortingOrder = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ink
