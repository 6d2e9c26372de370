/*
 * Runs a table of texts through upper_cased and case_folded, comparing each result with the one
 * spelled out in its row and naming the row when a check fails. A few single checks follow, among
 * them the one for lower_cased.
 */
#include "platform/letter_case.h"

#include <gtest/gtest.h>

namespace talverne {
namespace {

// A character whose upper case takes more characters keeps its own, so no
// text grows; every other letter changes as it should, beyond the BMP too.
TEST(LetterCase, ChangesCaseLetterByLetterAndKeepsTheLength)
{
    struct row {
        const char* what;
        QString text;
        QString upper;
        QString folded;
    };
    // The Deseret letter U+10428 is a pair of UTF-16 units with its capital at U+10400, so
    // changing unit by unit would miss it.
    const row rows[] = {
        {"ASCII", "French 2", "FRENCH 2", "french 2"},
        {"accents", QString::fromUtf8("récit"), QString::fromUtf8("RÉCIT"), QString::fromUtf8("récit")},
        {"sharp s", QString::fromUtf8("straße"), QString::fromUtf8("STRAßE"), QString::fromUtf8("straße")},
        {"ligature", QString::fromUtf8("ﬀ"), QString::fromUtf8("ﬀ"), QString::fromUtf8("ﬀ")},
        {"Deseret", QString::fromUtf8("\xF0\x90\x90\xA8"), QString::fromUtf8("\xF0\x90\x90\x80"),
         QString::fromUtf8("\xF0\x90\x90\xA8")},
        {"lone surrogate", QString(QChar(0xD801)) + "a", QString(QChar(0xD801)) + "A", QString(QChar(0xD801)) + "a"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(upper_cased(r.text), r.upper) << r.what;
        EXPECT_EQ(case_folded(r.text), r.folded) << r.what;
        EXPECT_EQ(upper_cased(r.text).size(), r.text.size()) << r.what;
    }
    const QString sharp(127, QChar(0xDF));
    EXPECT_EQ(upper_cased(sharp), sharp);
    EXPECT_EQ(case_folded(u"STRASSE"), case_folded(u"strasse"));
    // In full Unicode mapping U+0130 becomes an i and a combining dot, two characters, so here it
    // must stay.
    EXPECT_EQ(lower_cased(QString::fromUtf8("CÉLESTE \xC4\xB0 \xF0\x90\x90\x80")),
              QString::fromUtf8("céleste \xC4\xB0 \xF0\x90\x90\xA8"));
}

}  // namespace
}  // namespace talverne
