#include "platform/ini_reader.h"

#include "platform/code_page.h"
#include "platform/paths.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringView>

namespace talverne {

namespace {

bool is_blank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QStringView trimmed_blanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && is_blank(s[b]))
        ++b;
    while (e > b && is_blank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString file_text(const QByteArray& bytes)
{
    const auto starts = [&](const char* bom) { return bytes.startsWith(QByteArray(bom)); };
    if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        QStringDecoder utf16(starts("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        QString text = utf16.decode(bytes.mid(2));
        text.remove(QChar(0));  // as below: a NUL never reaches a value (it would cut a path short)
        return text;
    }
    if (!bytes.contains('\0'))
        return decode_utf8_or_windows_1252(bytes);
    QByteArray clean = bytes;
    clean.replace('\0', QByteArray());  // a stray NUL would end the line on Windows; here it just drops out
    return decode_utf8_or_windows_1252(clean);
}

// Blanks around the value go, then one pair of matching quotes, then the cut.
QString value_of(QStringView raw)
{
    QStringView v = trimmed_blanks(raw);
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    QString out = v.toString();
    if (out.size() > ini_value_limit) {
        out.truncate(ini_value_limit);
        if (out.back().isHighSurrogate())
            out.chop(1);
    }
    return out;
}

bool same_name(QStringView a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The section name of a "[name]" line, or nothing when the line is no header.
bool section_header(QStringView line, QStringView& name)
{
    if (!line.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    name = trimmed_blanks(close < 0 ? line.mid(1) : line.mid(1, close - 1));
    return true;
}

}  // namespace

QString ini_value_in(const QByteArray& file_bytes, const QString& section, const QString& key)
{
    if (section.isEmpty() || key.isEmpty())
        return {};
    const QString text = file_text(file_bytes);
    const QString wanted_key = trimmed_blanks(key).toString();
    const QString wanted_section = trimmed_blanks(section).toString();
    bool in_section = false;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        const QStringView line = trimmed_blanks(QStringView(text).mid(pos, end - pos));
        pos = end + 1;
        if (end < text.size() && text[end] == QLatin1Char('\r') && pos < text.size() && text[pos] == QLatin1Char('\n'))
            ++pos;

        QStringView name;
        if (section_header(line, name)) {
            in_section = same_name(name, wanted_section);
            continue;
        }
        if (!in_section || line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (same_name(trimmed_blanks(line.left(eq)), wanted_key))
            return value_of(line.mid(eq + 1));
    }
    return {};
}

QString read_ini_string(const QString& section, const QString& key, const QString& file_path)
{
    if (file_path.isEmpty())
        return {};
    QFile file(resolve_path(file_path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ini_value_in(file.readAll(), section, key);
}

}  // namespace talverne
