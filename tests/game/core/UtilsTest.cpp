#include <set>

#include "engine/content/Registry.h"
#include "engine/input/Input.h"
#include "engine/scene/Random.h"
#include "game/core/MyExtensions.h"
#include "game/core/Utils.h"
#include "orvex/utils/ListExtensions.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;

TEST(Utils, HourTimeReadsAsATwelveHourClock) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0, "00:00 AM"},        {1800, "00:30 AM"},  {43199, "11:59 AM"}, {43200, "12:00 PM"}, {46799, "12:59 PM"},
        {46799.5f, "12:59 PM"}, {46800, "01:00 PM"}, {46801, "01:00 PM"}, {86399, "11:59 PM"}, {30600.9f, "08:30 AM"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::GetHourTime(c.seconds), c.text) << c.seconds;
}

TEST(Utils, DurationsAndShortTimes) {
    EXPECT_EQ(Utils::GetTimeStringFromSeconds(3725, "hh\\:mm\\:ss"), "01:02:05");
    EXPECT_EQ(Utils::GetTimeStringFromSeconds(90061, "d\\.h\\:m"), "1.1:1") << "parts within the larger unit";
    EXPECT_EQ(Utils::GetTimeStringFromSeconds(-65, "mm\\:ss"), "01:05");
    EXPECT_EQ(Utils::GetTimeStringFromSeconds(59, "m' min', s"), "0 min, 59") << "quoted text stands as it is";

    const struct {
        float time;
        const char* text;
    } cases[] = {{70.9f, "1:10"}, {9.5f, "0:09"}, {600, "10:00"}, {0, "0:00"}, {59.99f, "0:59"}};
    for (const auto& c : cases) EXPECT_EQ(Utils::FormatTime(c.time), c.text) << c.time;
}

TEST(Utils, AnglesWrapIntoTheHalfOpenRange) {
    const float cases[][2] = {{190, -170}, {-180, -180}, {180, -180}, {0, 0}, {359, -1}, {-540, -180}, {725, 5}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Utils::GetEuler360Rotation(c[0]), c[1]) << c[0];
    EXPECT_FLOAT_EQ(Utils::NormalizeValue(15, 20, 10), 0.5f);
}

TEST(MyExtensions, RoundsAsWrittenInDecimalsWithTiesToEven) {
    EXPECT_EQ(MyExtensions::RoundToPlaces({0.125f, 0.135f, 1}, 2), Vec3(0.12f, 0.14f, 1));
    EXPECT_EQ(MyExtensions::RoundToPlaces({-2.675f, 0.5f, 1.5f}, 0), Vec3(-3, 0, 2));
}

TEST(MyExtensions, LayerTests) {
    const LayerMask walls = LayerMask::Of({11, 12});
    EXPECT_EQ(MyExtensions::ToMask(12), LayerMask::Of({12}));
    EXPECT_EQ(MyExtensions::ToMask(44), LayerMask::Of({12})) << "the layer number wraps at 32";
    EXPECT_EQ(MyExtensions::ToLayerMask(6).bits, 6u) << "taken as bits";

    const struct {
        LayerMask layers;
        bool contains, only, none, among, other;
    } cases[] = {
        {LayerMask::Of({12}), true, false, false, true, true},
        {walls, true, true, false, false, false},
        {LayerMask::Of({0}), false, false, true, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyExtensions::ContainsLayer(walls, c.layers), c.contains) << c.layers.bits;
        EXPECT_EQ(MyExtensions::OnlyLayer(walls, c.layers), c.only) << c.layers.bits;
        EXPECT_EQ(MyExtensions::NoLayer(walls, c.layers), c.none) << c.layers.bits;
        EXPECT_EQ(MyExtensions::AmongOtherLayers(walls, c.layers), c.among) << c.layers.bits;
        EXPECT_EQ(MyExtensions::OtherLayersThan(walls, c.layers), c.other) << c.layers.bits;
    }
}

TEST(MyExtensions, ListsWrapAndTellTheirBounds) {
    const std::vector<int> list{4, 5, 6};
    EXPECT_EQ(MyExtensions::IndexAtLooped(list, 4), 5);
    EXPECT_EQ(MyExtensions::IndexAtLooped(list, -1), 6);
    EXPECT_EQ(MyExtensions::IndexAtLooped(list, -3), 4);
    EXPECT_TRUE(MyExtensions::InBounds(list, 2));
    EXPECT_FALSE(MyExtensions::InBounds(list, 3));
    EXPECT_FALSE(MyExtensions::InBounds(list, -1));
    EXPECT_FALSE(MyExtensions::InBounds(std::vector<int>{}, 0));
    EXPECT_FLOAT_EQ(MyExtensions::FlatDistance({0, 5, 0}, {3, -9, 4}), 5);
    EXPECT_EQ(MyExtensions::AlignWithHeight(Vec3{1, 2, 3}, Vec3{9, 7, 9}), Vec3(1, 7, 3));
}

class RandomHelpersTest : public WorldTest {};

TEST_F(RandomHelpersTest, ShufflingFewItemsDrawsNothingAndRandomItemsOfNothingAreEmpty) {
    std::vector<int> none, one{7};
    Utils::ShuffleList(none);
    Utils::ShuffleList(one);
    EXPECT_THAT(one, ElementsAre(7));
    const float next = Random::Value();
    Reboot();
    EXPECT_EQ(Random::Value(), next) << "no random number was drawn";

    EXPECT_EQ(orvex::ListExtensions::RandomItem(std::vector<SceneObject*>{}), nullptr);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(orvex::ListExtensions::RandomItem(one), 7);

    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    Utils::ShuffleList(many);
    EXPECT_THAT(many, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    std::set<int> drawn;
    for (int i = 0; i < 500; ++i) drawn.insert(Utils::RandomValue(2, 4));
    EXPECT_THAT(drawn, ElementsAre(2, 3, 4)) << "both ends included";
}

class Marker final : public Component {};
INK_REGISTER(Marker);
class Absent final : public Component {};

class SearchTest : public WorldTest {};

TEST_F(SearchTest, ChildrenComeAfterTheirOwnAndTheNearestBranchIsSearched) {
    SceneObject& root = Spawn(R"({ "name": "Root", "children": [
        { "name": "A", "children": [ { "name": "A1" }, { "name": "A2", "children": [ { "name": "Deep" } ] } ] },
        { "name": "B", "children": [ { "name": "B1", "components": { "Marker": {} } } ] } ] })");
    std::vector<std::string> names;
    for (const Transform* at : MyExtensions::GetAllChildren(root.transform())) names.push_back(at->object().Name());
    EXPECT_THAT(names, ElementsAre("A1", "Deep", "A2", "A", "B1", "B"));

    const SceneObject& deep = *FindObject("Root/A/A2/Deep");
    EXPECT_EQ(MyExtensions::GetComponentInParentChildren<Marker>(deep),
              FindObject("Root/B/B1")->GetComponent<Marker>());
    EXPECT_EQ(MyExtensions::GetComponentInParentChildren<Marker>(*FindObject("Root/A/A1")),
              FindObject("Root/B/B1")->GetComponent<Marker>());
    EXPECT_EQ(MyExtensions::GetComponentInParentChildren<Absent>(deep), nullptr);

    Utils::CleanChildrens(FindObject("Root/A")->transform());
    EXPECT_EQ(FindObject("Root/A")->transform().Children().size(), 2u) << "gone at the frame's end";
    RunFrames(1);
    EXPECT_TRUE(FindObject("Root/A")->transform().Children().empty());
}

}  // namespace
}  // namespace ink

namespace ink {
namespace {

class PointerOverInterfaceTest : public WorldTest {};

TEST_F(PointerOverInterfaceTest, OnlyInterfaceThatLetsTapsThroughLeavesThePointerOnTheWorld) {
    // Left, a look area that passes taps on to the world; right, a button that keeps them.
    Spawn(R"({ "components": { "Canvas": {} }, "children": [
        { "name": "Look", "layer": 13, "components": { "Widget": { "area": [0, 0, 0.5, 1] }, "Button": {} } },
        { "name": "Shop", "layer": 5, "components": { "Widget": { "area": [0.5, 0, 1, 1] }, "Button": {} } } ] })");
    const struct {
        Vec2 pointer;
        bool overInterface;
    } cases[] = {{{200, 360}, false}, {{1000, 360}, true}};
    for (const auto& c : cases) {
        Service<Input>().OnMouseMove(c.pointer);
        RunFrames(1);
        EXPECT_EQ(Utils::IsInputOverUI(), c.overInterface) << c.pointer.x;
    }
}

}  // namespace
}  // namespace ink
