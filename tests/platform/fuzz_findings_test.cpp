// Inputs the fuzz targets found faults with, kept as plain tests.

#include "platform/ini_reader.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace talverne {
namespace {

// A UTF-16 file may hold U+0000 inside a value; it must drop out as a NUL byte
// of an 8-bit file does, or a folder name read from it would be cut short.
TEST(FuzzFindings, ANulInAUtf16ValueDropsOut)
{
    const QString text = QStringLiteral("[Dest_path]\r\ndest1=/tmp/so") + QChar(0) + QStringLiteral("rtie\r\n");
    const struct {
        const char* what;
        QByteArray bom;
        QStringConverter::Encoding encoding;
    } rows[] = {{"little-endian", "\xFF\xFE", QStringConverter::Utf16LE},
                {"big-endian", "\xFE\xFF", QStringConverter::Utf16BE}};
    for (const auto& r : rows) {
        const QByteArray bytes = r.bom + QStringEncoder(r.encoding).encode(text);
        EXPECT_EQ(ini_value_in(bytes, "Dest_path", "dest1"), "/tmp/sortie") << r.what;
    }
}

}  // namespace
}  // namespace talverne
