#include "platform/code_page.h"

#include <QList>
#include <QStringDecoder>
#include <array>

namespace talverne {

namespace {

// 0x80..0x9F; the five bytes Windows-1252 leaves undefined map to the C1
// controls of the same value, as the Windows converter does.
constexpr std::array<char16_t, 32> high_controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t unicode_of(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return high_controls[byte - 0x80];
    return byte;
}

// The byte for one code point, or -1 when Windows-1252 has none.
int byte_of(char32_t code_point)
{
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF))
        return static_cast<int>(code_point);
    for (std::size_t i = 0; i < high_controls.size(); ++i)
        if (high_controls[i] == code_point)
            return static_cast<int>(0x80 + i);
    return -1;
}

}  // namespace

QString decode_windows_1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(QChar(unicode_of(static_cast<unsigned char>(c))));
    return out;
}

// Every line of a save passes here, so the bytes go straight into a buffer of
// the final size; only a character with no byte takes the slow way.
windows_1252_text encode_windows_1252(const QString& text)
{
    windows_1252_text result;
    result.bytes.resize(text.size());
    char* out = result.bytes.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(cp))
            cp = QChar::ReplacementCharacter;  // a lone half, as toUcs4() gives it
        const int b = byte_of(cp);
        if (b >= 0) {
            out[n++] = static_cast<char>(b);
            continue;
        }
        const QString ch = QString::fromUcs4(&cp, 1);
        if (!result.unencodable.contains(ch))
            result.unencodable += ch;
    }
    result.bytes.truncate(result.ok() ? n : 0);
    return result;
}

QString decode_utf8_or_windows_1252(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decode_windows_1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

}  // namespace talverne
