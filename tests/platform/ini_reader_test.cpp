#include "platform/ini_reader.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace talverne {
namespace {

struct ini_case {
    const char* what;
    QByteArray bytes;
    const char* section;
    const char* key;
    QString want;
};

QByteArray bytes_of(const char* s, qsizetype n) { return QByteArray(s, n); }

TEST(IniReader, ReadsValuesByTheProfileRules)
{
    const QString long_value = QString(150, QLatin1Char('a')) + QString(50, QLatin1Char('b'));
    const QByteArray huge_line = QByteArray(2'000'000, 'x');
    const ini_case cases[] = {
        {"plain", "[global]\r\nlanguage=FRENCH\r\n", "global", "language", "FRENCH"},
        {"missing section", "[global]\r\nlanguage=FRENCH\r\n", "midi", "language", ""},
        {"missing key", "[global]\r\nlanguage=FRENCH\r\n", "global", "advanced", ""},
        {"empty value", "[global]\r\nlanguage=\r\n", "global", "language", ""},
        {"blanks around", "[ global ]\r\n \t language \t=  french  \t\r\n", "global", "language", "french"},
        {"inner blanks kept", "[organ_name]\nname = Orgue  de  Test \n", "organ_name", "name", "Orgue  de  Test"},
        {"letter case of names", "[GLOBAL]\r\nLanguage=french\r\n", "global", "LANGUAGE", "french"},
        {"comment lines", "[manual]\r\n;stop001=hidden\r\n  ; stop002=hidden\r\nstop003=seen\r\n", "manual", "stop001", ""},
        {"key after comments", "[manual]\r\n;stop001=hidden\r\nstop003=seen\r\n", "manual", "stop003", "seen"},
        {"key of another section", "[pedal]\r\nstop001=P\r\n[manual]\r\nstop002=M\r\n", "pedal", "stop002", ""},
        {"first key wins", "[trim]\r\nchar=4\r\nchar=2\r\n", "trim", "char", "4"},
        {"repeated section", "[a]\r\nx=1\r\n[b]\r\n[a]\r\ny=2\r\n", "a", "y", "2"},
        {"equals inside value", "[a]\r\nk=x=y\r\n", "a", "k", "x=y"},
        {"quotes dropped", "[a]\r\nk=\" spaced \"\r\n", "a", "k", " spaced "},
        {"value of 200 characters", "[a]\r\nk=" + long_value.toLatin1() + "\r\n", "a", "k", long_value.left(127)},
        {"LF only", "[a]\nk=v\n[b]\nk=w\n", "b", "k", "w"},
        {"CR only", "[a]\rk=v\r[b]\rk=w\r", "b", "k", "w"},
        {"no line end at the end", "[a]\r\nk=v", "a", "k", "v"},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF[organ_name]\r\nname=x\r\n", "organ_name", "name", "x"},
        {"UTF-8 text", "[organ_name]\r\nname=Orgue de Sainte-C\xC3\xA9" "cile\r\n", "organ_name", "name",
         QString::fromUtf8("Orgue de Sainte-Cécile")},
        {"Windows-1252 text", "[manual]\r\nstop001=G05 Fl\xFBte 4\r\nstop002=\x80\r\n", "manual", "stop001",
         QString::fromUtf8("G05 Flûte 4")},
        {"NUL bytes", bytes_of("[a]\r\nk=v\0w\r\n", 12), "a", "k", "vw"},
        {"huge line before the key", "[a]\r\n" + huge_line + "\r\nk=v\r\n", "a", "k", "v"},
        {"UTF-16 file", bytes_of("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0v\0", 18), "a", "k", "v"},
    };
    for (const ini_case& c : cases)
        EXPECT_EQ(ini_value_in(c.bytes, QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.want)
            << c.what;
}

TEST(IniReader, ReadsTheFileAndNeverFails)
{
    testing::temp_folder folder;
    const QString path = folder.write("listes/orgue.pipes", "[organ_name]\r\nname=Orgue\r\n");
    EXPECT_EQ(read_ini_string("organ_name", "name", path), "Orgue");
    EXPECT_EQ(read_ini_string("organ_name", "name", folder.file("listes/ORGUE.PIPES")), "Orgue");
    EXPECT_EQ(read_ini_string("organ_name", "name", folder.file("listes/none.pipes")), "");
    EXPECT_EQ(read_ini_string("organ_name", "name", folder.file("listes")), "");
    EXPECT_EQ(read_ini_string("organ_name", "name", QString()), "");
}

}  // namespace
}  // namespace talverne
