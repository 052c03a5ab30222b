// The integer text rule: values, partial values and error positions.
#include "integer_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mitoka::IntegerReading;
using mitoka::readInteger;

// One text with the reading it must give. The same pair of results covers both outcomes: a text
// read whole has errorPosition 0, and a text that stops early keeps the value gathered up to the
// stop.
struct IntegerCase {
    std::string text;
    // Wider than 32 bits because a reading that stops can carry a value such as 2147483649.
    std::int64_t value;
    // Counted from 1, so that 0 is free to mean "read whole". When the text ends too soon it is
    // the length plus one: "-" gives 2.
    std::size_t errorPosition;
};

// GoogleTest picks this up by overload, so a failing case is named by its text and not by a dump
// of the struct's bytes.
void PrintTo(const IntegerCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class IntegerTextRule : public testing::TestWithParam<IntegerCase> {};

// Both fields are checked even if the first one differs, since a wrong value and a wrong position
// often explain each other.
TEST_P(IntegerTextRule, GivesValueAndErrorPosition)
{
    const IntegerCase &c = GetParam();
    const IntegerReading reading = readInteger(c.text);
    EXPECT_EQ(reading.value, c.value);
    EXPECT_EQ(reading.errorPosition, c.errorPosition);
}

// Leading spaces, one sign and any leading zeros are accepted. Zeros do not count toward the
// range, so the 22-character last case still reads as 2147483647.
INSTANTIATE_TEST_SUITE_P(ReadWhole, IntegerTextRule,
                         testing::Values(IntegerCase{"1200", 1200, 0}, IntegerCase{"007", 7, 0},
                                         IntegerCase{"+45", 45, 0}, IntegerCase{"-123", -123, 0},
                                         IntegerCase{"  77", 77, 0}, IntegerCase{"0", 0, 0},
                                         IntegerCase{"-0", 0, 0}, IntegerCase{"+0", 0, 0},
                                         IntegerCase{"2147483647", 2147483647, 0},
                                         IntegerCase{"-2147483648", -2147483648LL, 0},
                                         IntegerCase{"0000000000002147483647", 2147483647, 0}));

// Eight significant digits fill a 32-bit pattern that is then taken as signed: $FFFFFFFF is -1.
// Leading zeros are not counted among the eight. In "$100000000" the first eight digits give
// 0x10000000 = 268435456, and the ninth digit, the tenth character, is the error.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, IntegerTextRule,
    testing::Values(IntegerCase{"$10", 16, 0}, IntegerCase{"x1F", 31, 0}, IntegerCase{"X1f", 31, 0},
                    IntegerCase{"0x1F", 31, 0}, IntegerCase{"0X1f", 31, 0},
                    IntegerCase{"$FFFFFFFF", -1, 0}, IntegerCase{"$0FFFFFFFF", -1, 0},
                    IntegerCase{"$80000000", -2147483648LL, 0},
                    IntegerCase{"$7FFFFFFF", 2147483647, 0}, IntegerCase{"  $ff", 255, 0},
                    IntegerCase{"$100000000", 268435456, 10},
                    // A ninth digit after eight stops with the whole pattern so far.
                    IntegerCase{"$FFFFFFFFF", -1, 10}, IntegerCase{"$", 0, 2},
                    IntegerCase{"x", 0, 2}, IntegerCase{"X", 0, 2}, IntegerCase{"0x", 0, 3},
                    IntegerCase{"$1G", 1, 3}, IntegerCase{"0x 1", 0, 3}));

// A sign is applied only to a text read whole: "-12a" keeps 12, not -12. No hexadecimal mark may
// follow a sign, so "-0x10" reads the 0 and stops at the x, position 3. Spaces are skipped at the
// front only, and a tab is not skipped there. Positions count bytes, so the first byte of a
// double-byte character is where the reading stops.
INSTANTIATE_TEST_SUITE_P(
    Stops, IntegerTextRule,
    testing::Values(IntegerCase{"", 0, 1}, IntegerCase{"   ", 0, 4}, IntegerCase{"-", 0, 2},
                    IntegerCase{"+", 0, 2}, IntegerCase{"-$10", 0, 2}, IntegerCase{"-0x10", 0, 3},
                    IntegerCase{"- 5", 0, 2}, IntegerCase{"--5", 0, 2}, IntegerCase{"+-5", 0, 2},
                    IntegerCase{"12a", 12, 3}, IntegerCase{"-12a", 12, 4}, IntegerCase{"5 ", 5, 2},
                    IntegerCase{"1,000", 1, 2}, IntegerCase{"2.5", 2, 2},
                    IntegerCase{"500\t", 500, 4}, IntegerCase{"\t500", 0, 1},
                    IntegerCase{"700\x89\x7e\x82\xaa\x33\x90\x6c", 700, 4}, // 700円が3人
                    IntegerCase{"3\x90\x6c", 3, 2},                         // 3人
                    IntegerCase{"\x82\x50\x82\x51\x82\x4f\x82\x4f", 0, 1},  // １２００
                    IntegerCase{"*5", 0, 1}));

// Past the range: the partial value may exceed the signed 32-bit range.
INSTANTIATE_TEST_SUITE_P(OutOfRange, IntegerTextRule,
                         testing::Values(IntegerCase{"2147483648", 2147483648LL, 11},
                                         IntegerCase{"2147483649", 2147483649LL, 11},
                                         IntegerCase{"-2147483649", 2147483649LL, 12},
                                         IntegerCase{"2147483650", 214748365, 10},
                                         IntegerCase{"21474836470", 2147483647, 11},
                                         IntegerCase{"99999999999", 999999999, 10}));

} // namespace
