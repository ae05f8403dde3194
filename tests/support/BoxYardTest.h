#pragma once

#include <string>
#include <string_view>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/scene/World.h"
#include "game/shop/GeneralProduct.h"
#include "support/HandsTest.h"

namespace ink {

/// The tests' box yard ("test/box-yard": a floor, the hands and the bin) with the test's managers beside it.
class BoxYardTest : public HandsTest {
protected:
    /// Builds the yard in a new world, after the test has written its content; `managers` are the components of
    /// the yard's object "Managers".
    void OpenYard(std::string_view managers) {
        Reboot();
        SpawnWithHands(R"({ "name": "Yard", "template": "test/box-yard",
                            "children": [ { "name": "Managers", "components": )" +
                       std::string(managers) + " } ] }");
        RunFrames(2);
    }

    /// A box of the template at `path` holding `count` of the product, standing on the floor ahead of the eye.
    template <class Box>
    Box& SpawnBox(const std::string& path, GeneralProduct& product, int count, Vec3 position = {0, 0, 1.5f}) {
        Box& box = Instantiate<Box>(Load<const Template>(path));
        box.transform().SetPosition(position);
        box.Init(&product, count);
        return box;
    }
};

}  // namespace ink
