#include "generation/section_buffer.h"

#include <gtest/gtest.h>

#include <QStringBuilder>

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

}  // namespace
}  // namespace talverne
