/*
 * Feeds broken widget descriptions to the content loader and demands a useful refusal. One
 * parameterised test wraps each fragment in a canvas with a single child, spawns it and expects a
 * ContentError whose text contains the offending name or field. It then checks that the failed
 * spawn left no root object in the world.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentValue.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

struct BrokenCase {
    const char* name;
    const char* components;  // of one widget below a canvas
    const char* named;       // what the message must name
};

class BrokenInterfaceContent : public WorldTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenInterfaceContent, IsRejectedWithAMessageThatNamesTheProblem) {
    const std::string json = std::string(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
        {"name": "Broken", "components": )") +
                             GetParam().components + "}]}";
    try {
        Spawn(json);
        // FAIL() leaves the test function at once, so accepted content does not reach the check
        // after the try block. An exception of another type is not caught here and fails the case
        // too.
        FAIL() << "accepted";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(GetParam().named));
    }
    EXPECT_EQ(FindObject("Screen"), nullptr);  // nothing is left behind
}

// Cases that break a name expect the bad value in the message, while badInsets, with three
// numbers, and invertedSlider, with 2 above 1, expect the field.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenInterfaceContent,
    testing::Values(BrokenCase{"unknownIcon", R"({"Icon": {"icon": "no_such_glyph"}})", "no_such_glyph"},
                    BrokenCase{"unknownPanelStyle", R"({"Panel": {"style": "glitter"}})", "glitter"},
                    BrokenCase{"unknownTextStyle", R"({"Label": {"style": "shouty"}})", "shouty"},
                    BrokenCase{"missingText", R"({"Label": {"key": "NO_SUCH_TEXT"}})", "NO_SUCH_TEXT"},
                    BrokenCase{"controlWithMissingText", R"({"Button": {"key": "NO_SUCH_TEXT"}})", "NO_SUCH_TEXT"},
                    BrokenCase{"badInsets", R"({"Widget": {"margin": [1, 2, 3]}})", "margin"},
                    BrokenCase{"unknownAnchor", R"({"Widget": {"anchor": "Middle"}})", "\"anchor\""},
                    BrokenCase{"invertedSlider", R"({"Slider": {"min": 2, "max": 1}})", "max"},
                    BrokenCase{"unknownField", R"({"View": {"speed": 2}})", "speed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ink
