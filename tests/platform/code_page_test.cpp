/*
 * Checks the conversions between QString and Windows-1252 bytes: the encoder that returns bytes
 * with the characters it refused, the one that fills a caller's buffer, and the decoders. Expected
 * values are written out as code points or bytes, so an error made alike in both directions still
 * shows.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace talverne {
namespace {

TEST(CodePage, EveryByteSurvivesTheRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = decode_windows_1252(all);
    // Stops here on a wrong length, since the at() calls below need all 256 positions.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x9C), QChar(0x0153));
    EXPECT_EQ(text.at(0xE9), QChar(0x00E9));
    const windows_1252_text back = encode_windows_1252(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.bytes, all);
}

TEST(CodePage, RefusesWhatItCannotHoldAndNamesIt)
{
    const windows_1252_text ok = encode_windows_1252(QString::fromUtf8("Récit €"));
    EXPECT_EQ(ok.bytes, QByteArray("R\xE9" "cit \x80"));

    // The dash and "é" have a byte, the other two do not. "Ĉ" occurs twice but is named once, the
    // surrogate pair of the keyboard counts as one character, and no partial bytes are handed
    // back.
    const windows_1252_text bad = encode_windows_1252(QString::fromUtf8("Ĉ—Ĉ 🎹 é"));
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.unencodable, QString::fromUtf8("Ĉ🎹"));
    EXPECT_TRUE(bad.bytes.isEmpty());
}

// Long ASCII runs go in blocks, the last one overlapping the one before: a
// special character anywhere in a line of any length must still be seen, and
// nothing is written past the line.
TEST(CodePage, EncodingIntoABufferSeesEveryCharacterAroundTheBlocks)
{
    struct row { char16_t unit; int byte; };  // -1: no byte
    // The last unit is half a surrogate pair on its own, which must be refused too.
    const row rows[] = {{u'\u20AC', 0x80}, {u'\u00E9', 0xE9}, {u'\u0081', 0x81}, {u'\u0108', -1}, {u'\xD83C', -1}};
    for (const int length : {1, 5, 7, 8, 9, 15, 16, 17, 23, 24, 31, 32, 33, 41}) {
        for (int at = 0; at < length; ++at) {
            for (const row& r : rows) {
                QString text(length, QLatin1Char('a'));
                text[at] = QChar(r.unit);
                // Four spare bytes after the line show any write past its end, even when the
                // encoding fails.
                QByteArray out(length + 4, '#');
                const bool ok = encode_windows_1252_into(text, out.data());
                EXPECT_EQ(ok, r.byte >= 0) << length << " " << at << " " << int(r.unit);
                QByteArray want = QByteArray(length, 'a') + "####";
                // For a refused character this stores a meaningless byte, but want is compared
                // only when the encoding succeeded.
                want[at] = static_cast<char>(r.byte);
                if (ok)
                    EXPECT_EQ(out, want) << length << " " << at << " " << int(r.unit);
                EXPECT_EQ(out.right(4), "####") << length << " " << at;
            }
        }
    }
    QByteArray untouched(4, '#');
    EXPECT_TRUE(encode_windows_1252_into(QString(), untouched.data()));
    EXPECT_EQ(untouched, "####");
}

TEST(CodePage, ReadsUtf8WhenValidElseWindows1252)
{
    EXPECT_EQ(decode_utf8_or_windows_1252("C\xC3\xA9" "cile"), QString::fromUtf8("Cécile"));
    EXPECT_EQ(decode_utf8_or_windows_1252("\xEF\xBB\xBFx"), "x");
    EXPECT_EQ(decode_utf8_or_windows_1252("C\xE9" "cile"), QString::fromUtf8("Cécile"));
    // A sequence cut off at the end makes the whole text invalid UTF-8, so \xC3 is read as "Ã".
    EXPECT_EQ(decode_utf8_or_windows_1252("fin \xC3"), QString::fromUtf8("fin Ã"));
}

}  // namespace
}  // namespace talverne
