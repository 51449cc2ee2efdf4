/*
 * Checks the text form of floats both ways: ParseFloat against a table of accepted and refused
 * strings, and ShortestText by parsing its output back. The second test relies on ParseFloat, so a
 * parsing error can fail both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/FloatText.h"

namespace {

using engine::ParseFloat;
using engine::ShortestText;

TEST(FloatText, ParsesOnlyThePlainForm) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // The whole string must be a number: a blank or a trailing letter refuses it rather than being
    // skipped.
    const Case cases[] = {
        {"1.5", 1.5f},          {"-0.25", -0.25f},
        {".5", 0.5f},           {"3", 3.0f},
        {"1e3", 1000.0f},       {"2.5E-1", 0.25f},
        {"", std::nullopt},     {"+1", std::nullopt},
        {" 1", std::nullopt},   {"1 ", std::nullopt},
        {"0x10", std::nullopt}, {"1.5f", std::nullopt},
        {"--1", std::nullopt},  {"abc", std::nullopt},
        {"1e99", std::nullopt}, {"1e-99", std::nullopt},  // beyond a float, both ways
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFloat(c.text), c.value);
    }
    EXPECT_TRUE(std::isinf(*ParseFloat("inf")));
    // NaN is unequal to itself, so the table's EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(*ParseFloat("nan")));
}

TEST(FloatText, ShortestTextReadsBackExactly) {
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    EXPECT_EQ(ShortestText(-2.0f), "-2");
    EXPECT_EQ(ShortestText(0.0f), "0");
    // 16777217 is 2^24 + 1, which a float cannot hold, so v is really 16777216.
    for (float v : {0.1f, 1.0f / 3.0f, 123456.789f, 1e-20f, 3.4e38f, std::numeric_limits<float>::denorm_min(), -7.625f,
                    16777217.0f}) {
        std::string text = ShortestText(v);
        SCOPED_TRACE(text);
        ASSERT_TRUE(ParseFloat(text).has_value());
        EXPECT_EQ(*ParseFloat(text), v);
    }
}

}  // namespace
