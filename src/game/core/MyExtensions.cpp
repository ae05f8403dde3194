/*
 * Free helpers that level and round positions, test layer masks and list what hangs below a
 * transform. They keep no state and hand back new values, leaving the objects they are given as
 * they were.
 */
#include "game/core/MyExtensions.h"

#include "engine/render/Renderer.h"

namespace ink::MyExtensions {

namespace {

// Goes down into a child before adding it. If the target holds A and D, and A holds B and C, the
// result is B, C, A, D; the target itself is not in it.
void CollectDescendants(const Transform& target, std::vector<Transform*>& found) {
    for (Transform* child : target.Children()) {
        CollectDescendants(*child, found);
        found.push_back(child);
    }
}

}  // namespace

Vec3 RoundToPlaces(Vec3 value, int precision) {
    return {RoundTo(value.x, precision), RoundTo(value.y, precision), RoundTo(value.z, precision)};
}

Vec3 AlignWithHeight(Vec3 position, Vec3 heightSource) {
    return {position.x, heightSource.y, position.z};
}

Vec3 AlignWithHeight(Vec3 position, const Transform& heightSource) {
    return AlignWithHeight(position, heightSource.Position());
}

Vec3 AlignWithHeight(const Transform& position, Vec3 heightSource) {
    return AlignWithHeight(position.Position(), heightSource);
}

Vec3 AlignWithHeight(const Transform& position, const Transform& heightSource) {
    return AlignWithHeight(position.Position(), heightSource.Position());
}

// Height is ignored: (0, 5, 0) and (3, 9, 4) are 5 apart.
float FlatDistance(Vec3 one, Vec3 two) {
    return glm::length(Vec2{one.x - two.x, one.z - two.z});
}

Color ClampAlpha(const Renderer& renderer, float value, float min, float max) {
    return renderer.GetColor().WithAlpha(glm::clamp(value, min, max));
}

LayerMask ToMask(int layer) {
    return LayerMask::Of({layer});
}

LayerMask ToLayerMask(int bits) {
    return {static_cast<uint32_t>(bits)};
}

// One shared bit is enough, so an empty mask on either side gives false.
bool ContainsLayer(LayerMask mask, LayerMask layers) {
    return (layers & mask).bits != 0;
}

bool OnlyLayer(LayerMask mask, LayerMask layers) {
    return layers == mask;
}

bool NoLayer(LayerMask mask, LayerMask layers) {
    return (layers & mask).bits == 0;
}

// The two must share a bit and yet differ somewhere. Layers that are just a part of the mask pass
// as well: mask 0b0110 with layers 0b0010 gives true.
bool AmongOtherLayers(LayerMask mask, LayerMask layers) {
    return ContainsLayer(mask, layers) && layers != mask;
}

bool OtherLayersThan(LayerMask mask, LayerMask layers) {
    return layers != mask;
}

std::vector<Transform*> GetChildren(const Transform& target) {
    return target.Children();
}

std::vector<Transform*> GetAllChildren(const Transform& target) {
    std::vector<Transform*> found;
    CollectDescendants(target, found);
    return found;
}

}  // namespace ink::MyExtensions
