/*
 * Checks the conversion between floats and text in both directions: FormatNumber with a pattern or
 * in its shortest form, and ParseNumber on good and malformed input. Both use a point for decimals
 * unless Culture::Current is passed, which follows the device locale of the running World.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/text/Numbers.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

struct PatternCase {
    float value;
    const char* pattern;
    const char* expected;
};

class NumberPatterns : public testing::TestWithParam<PatternCase> {};

TEST_P(NumberPatterns, FormatInvariant) {
    EXPECT_EQ(FormatNumber(GetParam().value, GetParam().pattern), GetParam().expected);
}

// Halves round away from zero, judged on the short decimal form: 2.675f is stored slightly below
// 2.675 and still gives 2.68. Seven significant digits are kept, so 12345678 becomes 12345680
// although a float holds it exactly. A value that rounds to zero loses its minus sign, and a #
// digit appears only when it is not zero.
INSTANTIATE_TEST_SUITE_P(Cases, NumberPatterns,
                         testing::Values(PatternCase{2.675f, "0.00", "2.68"},  // as written, not as stored
                                         PatternCase{1.005f, "0.00", "1.01"}, PatternCase{0.5f, "0", "1"},
                                         PatternCase{-0.5f, "0", "-1"}, PatternCase{1.5f, "0.##", "1.5"},
                                         PatternCase{1.0f, "0.##", "1"}, PatternCase{9.995f, "0.00", "10.00"},
                                         PatternCase{-0.004f, "0.00", "0.00"}, PatternCase{7, "00", "07"},
                                         PatternCase{0.0004f, "0.##", "0"}, PatternCase{123456.7f, "0", "123457"},
                                         PatternCase{12345678, "0", "12345680"},
                                         PatternCase{1234.5f, "0.0#", "1234.5"}));

TEST(Numbers, ShortestTextReadsBack) {
    // Compared exactly, so the text must carry enough digits to give back the same float, even for
    // 1/3.
    for (const float value : {0.1f, 1.0f / 3, 1234.5f, -2.0f, 3e-5f}) {
        EXPECT_EQ(ParseNumber(FormatNumber(value)), value) << FormatNumber(value);
    }
    EXPECT_EQ(FormatNumber(2.0f), "2");
}

TEST(Numbers, ParsingTakesOnlyOneWholeNumber) {
    EXPECT_EQ(ParseNumber(" 2.5 "), 2.5f);
    EXPECT_EQ(ParseNumber("+3"), 3.0f);
    // Words such as nan and inf are refused, as is 1e99, which is beyond the range of a float.
    for (const char* broken : {"", " ", "2.5x", "1,5", "nan", "inf", "1e99", "--1"}) {
        EXPECT_FALSE(ParseNumber(broken)) << broken;
    }
}

TEST(Numbers, CurrentCultureFollowsTheDeviceRegion) {
    // Declared before the world, so the directory is removed only after the world is destroyed.
    const TempDir data;
    const World german(WorldSettings{.dataDir = data.Path(), .deviceLocale = "de_DE"});
    EXPECT_EQ(FormatNumber(2.5f, "0.00", Culture::Current), "2,50");
    EXPECT_EQ(FormatNumber(2.5f, "0.00", Culture::Invariant), "2.50");
    EXPECT_EQ(FormatNumber(0.25f, Culture::Current), "0,25");
    EXPECT_EQ(ParseNumber("1,5", Culture::Current), 1.5f);
    // The point is refused outright here; it is neither a decimal sign nor skipped as a group
    // separator.
    EXPECT_FALSE(ParseNumber("1.5", Culture::Current));
}

}  // namespace
}  // namespace ink
