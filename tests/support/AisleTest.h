#pragma once

#include <string>
#include <string_view>

#include "engine/content/Content.h"
#include "engine/scene/World.h"
#include "game/save/DataSaver.h"
#include "game/shop/Cupboard.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/Shelf.h"
#include "support/HandsTest.h"

namespace ink {

/// The game's plain shelf over a fresh save, with the hands in front of it: the tests' content "test/aisle", which
/// the test's scene nests beside the services and the other furniture it needs.
class AisleTest : public HandsTest {
protected:
    /// Starts a new world on a fresh save, after the test has written its content, and spawns the test's scene.
    void OpenAisle(std::string_view scene) {
        Reboot();
        saver = Spawn(R"({"components": {"DataSaver": {}}})").GetComponent<DataSaver>();
        saver->StartLoad();
        RunFrames(3);
        saver->LoadData(true);
        SceneObject& root = SpawnWithHands(scene);
        unit = FindObject(root.Name() + "/Unit")->GetComponent<Cupboard>();
        unit->SetFurnitureData(&Load<FurnitureData>("data/furniture/shelf"));
    }

    /// The plain shelf's board, from the bottom one at 0.
    Shelf& Board(int index) { return *unit->Shelves()[static_cast<size_t>(index)]; }

    Ref<DataSaver> saver;
    Ref<Cupboard> unit;
};

}  // namespace ink
