/*
 * Checks the list-number text form in both directions. formatListNumber puts a blank on each side
 * of a non-negative number but only a trailing blank after a negative one. parseListNumber trims
 * blanks and tabs and accepts a leading sign, and it returns no value for empty, blank-only,
 * non-integer, trailing-garbage or too-large text.
 */
#include "common/list_number.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

TEST(ListNumber, WritesTheBlankPaddedForm) {
    EXPECT_EQ(formatListNumber(3), " 3 ");
    EXPECT_EQ(formatListNumber(0), " 0 ");
    EXPECT_EQ(formatListNumber(-1), "-1 ");
    EXPECT_EQ(formatListNumber(123456), " 123456 ");
}

TEST(ListNumber, ReadsBlankTolerantly) {
    const struct {
        QString text;
        std::optional<int> value;
    } cases[] = {
        {" 3 ", 3},
        {"3", 3},
        {"-1 ", -1},
        {"  0", 0},
        {"+2", 2},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"3x", std::nullopt},
        {"99999999999", std::nullopt},
        {"\t7\t", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseListNumber(c.text), c.value) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace orvo
