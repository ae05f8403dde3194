/*
 * Keeps the finished meshes of a model in drawing order with their common bounds, and hands the
 * reading of files and text to a new ModelReader for each call.
 */
#include "engine/model/Model.h"

#include <algorithm>

#include "engine/image/Texture.h"
#include "engine/model/ModelReader.h"

namespace ink {

std::unique_ptr<Model> Model::Load(const std::string& path) {
    return ModelReader().Read(path);
}

std::unique_ptr<Model> Model::Parse(std::string_view json) {
    return ModelReader().ReadText(json);
}

Model::Model(std::vector<Mesh> modelMeshes, std::shared_ptr<const Texture> modelAtlas)
    : meshes(std::move(modelMeshes)), atlas(std::move(modelAtlas)) {
    std::erase_if(meshes, [](const Mesh& mesh) { return mesh.indices.empty(); });
    // Stable, so that meshes keep their given order within the opaque and the transparent group.
    std::stable_partition(meshes.begin(), meshes.end(), [](const Mesh& mesh) { return !mesh.transparent; });
    for (size_t i = 0; i < meshes.size(); ++i) {
        // The first mesh sets the bounds; starting from default bounds could draw in a point that
        // the model does not touch.
        if (i == 0)
            bounds = meshes[i].bounds;
        else
            bounds.Encapsulate(meshes[i].bounds);
    }
}

int Model::TriangleCount() const {
    size_t count = 0;
    for (const Mesh& mesh : meshes) count += mesh.indices.size() / 3;
    return int(count);
}

}  // namespace ink
