/*
 * Checks that section_buffer gives back the same lines whichever way they are read, and that the
 * text it holds stays in proportion to its lines. The tests append and replace lines, then compare
 * the result of lines_of, which asks for one line at a time, with that of run_of, which takes one
 * run over the whole buffer. The two must agree even when a line is copied from the buffer into
 * itself.
 */
#include "generation/section_buffer.h"

#include <gtest/gtest.h>

#include <QStringBuilder>
#include <functional>
#include <vector>

namespace talverne {
namespace {

QStringList lines_of(const section_buffer& b)
{
    QStringList out;
    for (int i = 0; i < b.count(); ++i)
        out << b.read(i);
    return out;
}

QStringList run_of(const section_buffer& b)
{
    QStringList out;
    // The views of a run point into the buffer's own text, so each line is copied out with
    // toString before it is kept.
    const line_run run = b.run();
    for (qsizetype i = 0; i < run.count(); ++i)
        out << run.line(i).toString();
    return out;
}

TEST(SectionBuffer, LinesBuiltWithPercentKeepTheirTextAndLoseTheirBreaks)
{
    section_buffer b;
    const QString name = QStringLiteral("Flûte\r\n4");
    b.append(QStringLiteral("Name=") % name % QLatin1Char('\n'));
    b.append(QStringLiteral("Pipe") % QString::number(7) % QLatin1String("=x"));
    b.append(QStringView());
    b.append(QStringLiteral("tab\tand \x0b stay, breaks go:0123456789\r"));
    // CR and LF each become one blank: the CR LF inside the name leaves two, and the final LF a
    // third at the end. An empty view still makes a line of its own.
    const QStringList expected{QStringLiteral("Name=Flûte  4 "), "Pipe7=x", "", "tab\tand \x0b stay, breaks go:0123456789 "};
    EXPECT_EQ(run_of(b), expected);
    b.append(QStringLiteral("late\n") % name);
    EXPECT_EQ(lines_of(b), expected + QStringList{QStringLiteral("late Flûte  4")});
}

TEST(SectionBuffer, ReplacedLineIsReadAndSavedInItsPlace)
{
    section_buffer b;
    for (const char* line : {"a", "b", "c"})
        b.append(QString::fromLatin1(line));
    // The first replacement is longer than the old line and the second shorter, so the text must
    // find more room and then shrink while the neighbours keep their numbers.
    b.replace(1, QStringLiteral("longer line"));
    b.replace(1, QStringLiteral("B"));
    const QStringList expected{"a", "B", "c"};
    EXPECT_EQ(lines_of(b), expected);
    EXPECT_EQ(run_of(b), expected);
    b.clear();
    EXPECT_EQ(b.count(), 0);
    EXPECT_TRUE(run_of(b).isEmpty());
}

// The text moves when it grows; a line of the buffer itself copied back in must survive that.
TEST(SectionBuffer, ALineOfTheBufferCanBeAppendedAndReplacedFromItself)
{
    section_buffer b;
    b.append(QStringLiteral("first line"));
    for (int i = 0; i < 200; ++i) {
        b.append(b.run().line(0));
        b.append(b.run().line(0) % QLatin1Char('!'));
    }
    b.replace(0, b.run().line(b.count() - 1));
    EXPECT_EQ(b.count(), 401);
    EXPECT_EQ(b.read(0), "first line!");
    EXPECT_EQ(b.read(399), "first line");
    EXPECT_EQ(b.read(400), "first line!");
}

// Whatever road a line takes into the buffer, a CR, LF or NUL in it comes out a blank.
TEST(SectionBuffer, EveryRoadInTurnsBreaksAndNulsIntoBlanks)
{
    const QString raw = QStringLiteral("X=A") + QChar(u'\0') + QStringLiteral("B\r\nC") + QChar(u'\0');
    const QString blanked = QStringLiteral("X=A B  C ");
    const QString longer = QStringLiteral("a line longer than the raw one, so it is replaced in place");
    struct road {
        const char* name;
        std::function<void(section_buffer&)> put;  // puts `raw` as line 1
    };
    const std::vector<road> roads = {
        {"append", [&](section_buffer& b) { b.append(raw); }},
        {"append with %", [&](section_buffer& b) { b.append(QStringView(raw).first(4) % QStringView(raw).sliced(4)); }},
        {"replace in place, read before", [&](section_buffer& b) {
             b.append(longer);
             b.read(1);
             b.replace(1, raw);
         }},
        {"replace at the end", [&](section_buffer& b) {
             b.append(QStringLiteral("x"));
             b.replace(1, raw);
         }},
        {"replace that compacts", [&](section_buffer& b) {
             b.append(QStringLiteral("x"));
             // Each of the 20 rewrites is one character longer than the last, from 2 to 21: 230
             // characters written for a line that ends up holding 21.
             for (int i = 0; i < 20; ++i)
                 b.replace(1, QString(i + 2, QLatin1Char('y')));
             b.replace(1, raw);
         }},
    };
    for (const road& r : roads) {
        SCOPED_TRACE(r.name);
        section_buffer b;
        b.append(QStringLiteral("first"));
        r.put(b);
        b.append(QStringLiteral("last"));
        const QStringList expected{"first", blanked, "last"};
        EXPECT_EQ(lines_of(b), expected);
        EXPECT_EQ(run_of(b), expected);
    }
}

// The line editor rewrites its line at every key release: the buffer must not
// keep every version of it.
TEST(SectionBuffer, ALongLineRewrittenAtEveryKeyKeepsTheTextWithinTwiceItsLiveLines)
{
    section_buffer b;
    QStringList expected;
    for (int i = 0; i < 50; ++i) {
        expected << QStringLiteral("Pipe%1=C:\\sons\\%1.wav").arg(i);
        b.append(expected.back());
    }
    expected[20] = QString(32767, QLatin1Char('g'));
    b.replace(20, expected[20]);
    const auto live = [&] {
        // Counts the characters of the lines as they stand now, with nothing added for breaks or
        // older versions.
        qsizetype n = 0;
        for (const QString& line : expected)
            n += line.size();
        return n;
    };
    for (int key = 0; key < 300; ++key) {
        QString& line = expected[20];
        if (key % 50 == 49)
            line = QStringLiteral("a");  // all selected and typed over
        else if (key % 50 == 0 && key > 0)
            line = QString(32767, QLatin1Char('h'));  // pasted back
        else if (key % 7 == 3)
            line.chop(1);  // Backspace
        else
            line += QLatin1Char('k');
        b.replace(20, line);
        if (key % 11 == 5) {  // a line of the buffer itself, as a view into its text
            expected[3] = expected[20];
            b.replace(3, b.run().line(20));
        }
        ASSERT_LE(b.held_characters(), 2 * live()) << "key " << key;
        ASSERT_EQ(b.count(), expected.size());
    }
    b.replace(7, QString());  // the box emptied: a text with no data at all
    expected[7].clear();
    EXPECT_EQ(lines_of(b), expected);
    EXPECT_EQ(run_of(b), expected);
}

}  // namespace
}  // namespace talverne
