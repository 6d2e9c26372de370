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

// The byte of one UTF-16 unit, or -1 (a surrogate has none: a pair is beyond
// the code page, a lone half is no character).
int byte_of_unit(char16_t c) { return c < 0x80 || (c >= 0xA0 && c <= 0xFF) ? c : byte_of(c); }

}  // namespace

QString decode_windows_1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(QChar(unicode_of(static_cast<unsigned char>(c))));
    return out;
}

// Copies `length` UTF-16 units as bytes, and gathers their bits into `seen`:
// a fixed-length loop, which the compiler turns into vector code.
template <int length>
void copy_block(const char16_t* __restrict in, char* __restrict out, char16_t& seen)
{
    for (int j = 0; j < length; ++j) {
        seen |= in[j];
        out[j] = static_cast<char>(in[j]);
    }
}

// Every character of a save passes here. A line in ASCII, as nearly every
// line is, is copied with no test per character, in blocks of sixteen; the
// last block of a line overlaps the one before rather than going one by one.
// Only a line holding anything else is done again, character by character.
bool encode_windows_1252_into(QStringView text, char* __restrict out)
{
    const char16_t* __restrict in = text.utf16();
    const qsizetype n = text.size();
    char16_t seen = 0;
    if (n >= 16) {
        for (qsizetype i = 0; i + 16 <= n; i += 16)
            copy_block<16>(in + i, out + i, seen);
        copy_block<16>(in + n - 16, out + n - 16, seen);
    } else if (n >= 8) {
        copy_block<8>(in, out, seen);
        copy_block<8>(in + n - 8, out + n - 8, seen);
    } else {
        for (qsizetype i = 0; i < n; ++i)
            copy_block<1>(in + i, out + i, seen);
    }
    if (seen < 0x80)
        return true;
    for (qsizetype i = 0; i < n; ++i) {
        const int b = byte_of_unit(in[i]);
        if (b < 0)
            return false;
        out[i] = static_cast<char>(b);
    }
    return true;
}

windows_1252_text encode_windows_1252(const QString& text)
{
    windows_1252_text result;
    result.bytes.resize(text.size());
    if (encode_windows_1252_into(text, result.bytes.data()))
        return result;
    result.bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(cp))
            cp = QChar::ReplacementCharacter;  // a lone half, as toUcs4() gives it
        if (byte_of(cp) >= 0)
            continue;
        const QString ch = QString::fromUcs4(&cp, 1);
        if (!result.unencodable.contains(ch))
            result.unencodable += ch;
    }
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
