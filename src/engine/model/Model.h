#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/Mesh.h"

namespace ink {

/// A shape built from a text of boxes, lathes, extrusions and decals; docs/models.md describes the format. It lives in
/// main memory and never changes, so it needs no display; only the atlas of its pictures leaves main memory once the
/// renderer has it.
class Model {
public:
    /// "models/bed" is a file's "parts", and "models/bed#pillow" one of its "pieces". Throws ContentError.
    static std::unique_ptr<Model> Load(const std::string& path);
    /// From JSON text instead of a file.
    static std::unique_ptr<Model> Parse(std::string_view json);
    /// `atlas` is the texture that holds the model's decals, if it has any.
    explicit Model(std::vector<Mesh> meshes, std::shared_ptr<const Texture> atlas = nullptr);

    /// One for each draw call, the opaque ones first. None is empty.
    const std::vector<Mesh>& Meshes() const { return meshes; }
    const Bounds& GetBounds() const { return bounds; }
    int TriangleCount() const;

private:
    std::vector<Mesh> meshes;
    std::shared_ptr<const Texture> atlas;
    Bounds bounds;
};

}  // namespace ink
