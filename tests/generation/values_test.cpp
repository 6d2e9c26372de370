#include "generation/organ_description.h"
#include "generation/values.h"

#include <gtest/gtest.h>

namespace talverne {
namespace {

TEST(NumberFormats, PadsAndLeavesUnsetEmpty)
{
    EXPECT_EQ(three_digits(7), "007");
    EXPECT_EQ(three_digits(42), "042");
    EXPECT_EQ(three_digits(301), "301");
    EXPECT_EQ(two_digits(5), "05");
    EXPECT_EQ(two_digits(12), "12");
    EXPECT_EQ(plain(maybe_int{}), "");
    EXPECT_EQ(three_digits(maybe_int{}), "");
    EXPECT_EQ(num(maybe_int{}), 0);
}

// Small numbers come from a table made once, the rest are formatted: both sides of the seam.
TEST(NumberFormats, SameTextInsideAndOutsideTheSmallNumbers)
{
    struct row { int value; const char* plain; const char* two; const char* three; };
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
    const row rows[] = {{" 50 ", 50}, {"50.5", 50}, {"51.5", 52}, {"0", std::nullopt}, {"101", std::nullopt},
                        {"", std::nullopt}, {"abc", std::nullopt}, {"1e2", std::nullopt}, {"100.4", 100}};
    for (const auto& r : rows)
        EXPECT_EQ(knob_setting(QString::fromLatin1(r.text), 1, 100), r.want) << r.text;
}

TEST(Constants, NoteNamesKeysAndSeparator)
{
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
    b.append("");
    b.replace(1, "c\nd");
    ASSERT_EQ(b.count(), 2);
    EXPECT_EQ(b.read(0), "a  b");
    EXPECT_EQ(b.read(1), "c d");
}

}  // namespace
}  // namespace talverne
