// Inputs the fuzz targets found faults with in the reading of the settings, kept
// as plain tests (the reader's own are in tests/platform).

#include "generation/organ_description.h"
#include "generation/settings_file.h"
#include "support/organ_fixture.h"

#include <gtest/gtest.h>

namespace talverne {
namespace {

class SettingsFuzzFindings : public testing::ProgramFolderFixture {};

// 127 German sharp s in Windows-1252: upper-cased as a whole they made 254
// characters ("SS" each); letter by letter each keeps its own.
TEST_F(SettingsFuzzFindings, AnUpperCasedLanguageStaysWithin127Characters)
{
    program.write("talverne.ini", "[global]\r\nlanguage=" + QByteArray(127, '\xDF') + "\r\nadvanced=tru\xDF\r\n");
    read_settings_into_records();
    EXPECT_EQ(organ().app.ui_language, QString(127, QChar(0xDF)));
    EXPECT_FALSE(organ().app.advanced_mode);
    EXPECT_FALSE(organ().app.french());

    program.write("talverne.ini", "[global]\r\nlanguage=fr\xE9nch " + QByteArray(120, '\xDF') + "\r\n");
    read_settings_into_records();
    EXPECT_EQ(organ().app.ui_language, QString::fromUtf8("FRÉNCH ") + QString(120, QChar(0xDF)));
}

}  // namespace
}  // namespace talverne
