/*
 * Pins down how numbers become text and text becomes numbers, then the note names, divisional
 * keys, separator line and the buffer that holds output lines. The number tests walk a table of
 * inputs and expected results in one loop. They stream the input on failure, so the failing row
 * can be told from the message.
 */
#include "generation/organ_description.h"
#include "generation/values.h"

#include <gtest/gtest.h>

#include <limits>

namespace talverne {
namespace {

TEST(NumberFormats, PadsAndLeavesUnsetEmpty)
{
    EXPECT_EQ(three_digits(7), "007");
    EXPECT_EQ(three_digits(42), "042");
    EXPECT_EQ(three_digits(301), "301");
    EXPECT_EQ(two_digits(5), "05");
    EXPECT_EQ(two_digits(12), "12");
    // An unset value has no text, even when padding is asked for, yet num counts it as 0.
    EXPECT_EQ(plain(maybe_int{}), "");
    EXPECT_EQ(three_digits(maybe_int{}), "");
    EXPECT_EQ(num(maybe_int{}), 0);
}

// Small numbers come from a table made once, the rest are formatted: both sides of the seam.
TEST(NumberFormats, SameTextInsideAndOutsideTheSmallNumbers)
{
    struct row { int value; const char* plain; const char* two; const char* three; };
    // The width is a minimum for the digits, and the sign comes on top: -7 to three digits is
    // -007, and 1000 stays whole. The lowest int is written as a subtraction because 2147483648
    // does not fit an int; negating it to get its digits would overflow.
    const row rows[] = {{0, "0", "00", "000"},        {9, "9", "09", "009"},
                        {999, "999", "999", "999"},   {1000, "1000", "1000", "1000"},
                        {-7, "-7", "-07", "-007"},    {123456, "123456", "123456", "123456"},
                        {-2147483647 - 1, "-2147483648", "-2147483648", "-2147483648"}};
    for (const row& r : rows) {
        EXPECT_EQ(plain(r.value), QString::fromLatin1(r.plain)) << r.value;
        EXPECT_EQ(two_digits(r.value), QString::fromLatin1(r.two)) << r.value;
        EXPECT_EQ(three_digits(r.value), QString::fromLatin1(r.three)) << r.value;
    }
    EXPECT_EQ(padded(42, 5), "00042");
}

TEST(KnobSetting, RoundsHalvesToEvenAndHoldsRange)
{
    struct row { const char* text; std::optional<int> want; };
    // Rounding comes before the range check: 100.5 rounds to 100 and is in, 100.51 rounds to 101
    // and is out, and .5 rounds to 0, below the lowest value of 1. A half goes to the even
    // neighbour, but 50.50001 is more than a half and gives 51. \xA0 is a no-break space and is
    // not skipped as a blank.
    const row rows[] = {{" 50 ", 50}, {"50.5", 50}, {"51.5", 52}, {"0", std::nullopt}, {"101", std::nullopt},
                        {"", std::nullopt}, {"abc", std::nullopt}, {"1e2", std::nullopt}, {"100.4", 100},
                        {"0000000050", 50}, {"\t+0000000000000000000000050.5000 ", 50}, {"50.50001", 51},
                        {"1.", 1}, {".5", std::nullopt}, {"0.51", 1}, {"-0.4", std::nullopt}, {".", std::nullopt},
                        {"5 .5", std::nullopt}, {"5. 5", std::nullopt}, {"+-5", std::nullopt},
                        {"99.5", 100}, {"100.5", 100}, {"100.51", std::nullopt},
                        {"99999999999999999999999999999.9", std::nullopt}, {"4\xA0", std::nullopt}};
    for (const auto& r : rows)
        EXPECT_EQ(knob_setting(QString::fromLatin1(r.text), 1, 100), r.want) << r.text;
    // Halves go to even below zero too: -2.5 gives -2 and -.5 gives 0.
    EXPECT_EQ(knob_setting(QStringLiteral("-0.6"), -5, 5), -1);
    EXPECT_EQ(knob_setting(QStringLiteral("-2.5"), -5, 5), -2);
    EXPECT_EQ(knob_setting(QStringLiteral("-.5"), -5, 5), 0);
}

// Any count of digits, leading zeros allowed, blanks (space and tab only) around;
// a number beyond a range is out of it, never wrapped.
TEST(WholeNumber, ReadsAnyLengthAndHoldsItsRange)
{
    struct row {
        const char* text;
        bool whole;
        const char* three_digits;
        std::optional<int> in_0_to_127;
        int held;  // to 0 .. the largest int
    };
    const int top = std::numeric_limits<int>::max();
    const row rows[] = {
        {"42", true, "042", 42, 42},
        {"0000000000042", true, "042", 42, 42},
        {" \t+7\t ", true, "007", 7, 7},
        {"-5", true, "-005", std::nullopt, 0},
        {"-0", true, "000", 0, 0},
        {"000", true, "000", 0, 0},
        {"1234", true, "1234", std::nullopt, 1234},
        {"2147483648", true, "2147483648", std::nullopt, top},
        {"99999999999", true, "99999999999", std::nullopt, top},
        {"-99999999999999999999999999", true, "-99999999999999999999999999", std::nullopt, 0},
        {"99999999999999999999", true, "99999999999999999999", std::nullopt, top},  // the fuzzer's: past a long long
        {"4\xA0", false, "", std::nullopt, 0},
        {"\xA0" "4", false, "", std::nullopt, 0},
        {"4 2", false, "", std::nullopt, 0},
        {"4.0", false, "", std::nullopt, 0},
        {"+", false, "", std::nullopt, 0},
        {"", false, "", std::nullopt, 0},
        {"0x10", false, "", std::nullopt, 0},
        {"\xB2", false, "", std::nullopt, 0},  // superscript two is no digit here
    };
    for (const row& r : rows) {
        const QString text = QString::fromLatin1(r.text);
        const std::optional<whole_number> n = read_whole_number(text);
        ASSERT_EQ(n.has_value(), r.whole) << r.text;
        EXPECT_EQ(whole_number_in(text, 0, 127), r.in_0_to_127) << r.text;
        // Without a number n must not be dereferenced, so three_digits and held are mere fillers
        // in such rows.
        if (!n)
            continue;
        EXPECT_EQ(n->padded(3), QString::fromLatin1(r.three_digits)) << r.text;
        EXPECT_EQ(n->held_to(0, top), r.held) << r.text;
    }
    // The lowest int itself is in range; one below it is refused and does not wrap round to the
    // largest.
    EXPECT_EQ(whole_number_in(u"-2147483648", std::numeric_limits<int>::min(), 0), std::numeric_limits<int>::min());
    EXPECT_EQ(whole_number_in(u"-2147483649", std::numeric_limits<int>::min(), 0), std::nullopt);
}

TEST(Constants, NoteNamesKeysAndSeparator)
{
    // Names count from 1, twelve to an octave: 60 is 5 times 12, so the last of octave 5, and 61
    // starts octave 6.
    EXPECT_EQ(note_names().at(1), "C1");
    EXPECT_EQ(note_names().at(2), "C#1");
    EXPECT_EQ(note_names().at(12), "B1");
    EXPECT_EQ(note_names().at(13), "C2");
    EXPECT_EQ(note_names().at(60), "B5");
    EXPECT_EQ(note_names().at(61), "C6");
    EXPECT_EQ(divisional_key(0, 9), QString::fromUtf8("§"));
    EXPECT_EQ(divisional_key(3, 9), "0");
    EXPECT_EQ(separator_line().size(), 77);
    EXPECT_TRUE(separator_line().startsWith(";#"));
}

TEST(SectionBuffer, OneLineStaysOneLine)
{
    section_buffer b;
    b.append("a\r\nb");
    // An empty line still counts, so it has index 1 and can be replaced. A CR and an LF turn into
    // one blank each, which is why the first line reads back with two.
    b.append("");
    b.replace(1, "c\nd");
    ASSERT_EQ(b.count(), 2);
    EXPECT_EQ(b.read(0), "a  b");
    EXPECT_EQ(b.read(1), "c d");
}

}  // namespace
}  // namespace talverne
