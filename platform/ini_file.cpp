#include "platform/ini_file.h"

#include "platform/blanks.h"
#include "platform/code_page.h"
#include "platform/letter_case.h"
#include "platform/ini_reader.h"

#include <QStringDecoder>

#include <cstring>

namespace talverne {

namespace {

const char* find_or_end(const char* from, const char* end, char c)
{
    const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return hit ? static_cast<const char*>(hit) : end;
}

// Calls `line(trimmed line, offset of the next line)` for every line of
// text[begin, end): lines end at CR, LF or CR LF. The structure of an INI file
// is ASCII, which UTF-8 and Windows-1252 hold alike, so the bytes serve as they are.
template <class F>
void for_each_line(const QByteArray& text, qsizetype begin, qsizetype end, F line)
{
    const char* const base = text.constData();
    const char* const stop = base + end;
    const char* p = base + begin;
    const char* next_cr = nullptr;  // kept until passed, so a file with one kind of line end stays linear
    const char* next_lf = nullptr;
    while (p < stop) {
        if (next_cr < p)
            next_cr = find_or_end(p, stop, '\r');
        if (next_lf < p)
            next_lf = find_or_end(p, stop, '\n');
        const char* e = std::min(next_cr, next_lf);
        const char* next = e + 1;
        if (e < stop && *e == '\r' && next < stop && *next == '\n')
            ++next;
        line(without_blanks(QByteArrayView(p, e)), std::min(next, stop) - base);
        p = next;
    }
}

// The name inside a "[name]" line.
QByteArrayView header_name(QByteArrayView line)
{
    const qsizetype close = line.indexOf(']');
    return without_blanks(close < 0 ? line.sliced(1) : line.sliced(1, close - 1));
}

// Blanks around the value go, then one pair of matching quotes, then the cut.
QString value_of(QStringView raw)
{
    QStringView v = without_blanks(raw);
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    QString out = v.left(ini_value_limit).toString();
    if (out.size() == ini_value_limit && v.size() > ini_value_limit && out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

QByteArray without_nuls(QByteArray bytes)
{
    if (bytes.contains('\0'))
        bytes.replace('\0', QByteArray());  // a stray NUL would end the line on Windows; here it just drops out
    return bytes;
}

}  // namespace

ini_file::ini_file(const QByteArray& file_bytes)
{
    const auto starts = [&](const char* bom) { return file_bytes.startsWith(QByteArray(bom)); };
    if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        QStringDecoder utf16(starts("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        QString text = utf16.decode(file_bytes.sliced(2));
        text.remove(QChar(0));  // as in an 8-bit file: a NUL never reaches a value (it would cut a path short)
        text_ = text.toUtf8();
    } else {
        text_ = without_nuls(file_bytes);
        utf8_ = text_.isValidUtf8();
        const QByteArray bom("\xEF\xBB\xBF");
        // The decoder takes a first byte order mark away, and the reading a second one.
        for (int i = 0; i < 2 && utf8_ && text_.startsWith(bom); ++i)
            text_.remove(0, bom.size());
    }
    find_sections();
}

QString ini_file::decoded(QByteArrayView piece) const
{
    return utf8_ ? QString::fromUtf8(piece)
                 : decode_windows_1252(QByteArray::fromRawData(piece.data(), piece.size()));
}

void ini_file::find_sections()
{
    struct header {
        QByteArrayView name;
        qsizetype start;       // of the header line
        qsizetype body_start;  // of the line after it
    };
    QList<header> headers;
    for_each_line(text_, 0, text_.size(), [&](QByteArrayView line, qsizetype next) {
        if (line.startsWith('['))
            headers.append({header_name(line), line.data() - text_.constData(), next});
    });
    for (qsizetype i = 0; i < headers.size(); ++i) {
        const qsizetype end = i + 1 < headers.size() ? headers[i + 1].start : text_.size();
        sections_[case_folded(decoded(headers[i].name))].bodies.append({headers[i].body_start, end});
    }
}

const QHash<QString, QString>& ini_file::keys_of(section& s) const
{
    if (s.keys)
        return *s.keys;
    QHash<QString, QString>& keys = s.keys.emplace();
    for (const auto& [begin, end] : s.bodies) {
        for_each_line(text_, begin, end, [&](QByteArrayView line, qsizetype) {
            if (line.isEmpty() || line.front() == ';')
                return;
            const qsizetype eq = line.indexOf('=');
            if (eq < 0)
                return;
            const QString key = case_folded(decoded(without_blanks(line.first(eq))));
            if (!keys.contains(key))
                keys.insert(key, value_of(decoded(line.sliced(eq + 1))));
        });
    }
    return keys;
}

QString ini_file::value(const QString& section_name, const QString& key)
{
    if (section_name.isEmpty() || key.isEmpty())
        return {};
    const auto s = sections_.find(case_folded(without_blanks(QStringView(section_name))));
    if (s == sections_.end())
        return {};
    return keys_of(*s).value(case_folded(without_blanks(QStringView(key))));
}

}  // namespace talverne
