#include "platform/ini_file.h"

#include "platform/blanks.h"
#include "platform/code_page.h"
#include "platform/letter_case.h"
#include "platform/ini_reader.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <limits>

namespace talverne {

namespace {

constexpr QByteArrayView utf8_mark("\xEF\xBB\xBF");

const char* find_or_end(const char* from, const char* end, char c)
{
    const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return hit ? static_cast<const char*>(hit) : end;
}

// Where the line that holds `p` ends: its CR or LF, or the end of the text.
const char* line_end(const char* p, const char* stop)
{
    return std::min(find_or_end(p, stop, '\r'), find_or_end(p, stop, '\n'));
}

// Where the next line begins after a line ending at `e`: past CR, LF or CR LF.
const char* next_line(const char* e, const char* stop)
{
    if (e >= stop)
        return stop;
    return *e == '\r' && e + 1 < stop && e[1] == '\n' ? e + 2 : e + 1;
}

// Calls `line(trimmed line, offset of the next line)` for every line of
// text[begin, end): lines end at CR, LF or CR LF, and a byte order mark at the
// start of a line is no part of it (two files joined end to end keep the mark of
// the second). The structure of an INI file is ASCII, which UTF-8 and
// Windows-1252 hold alike, so the bytes serve as they are.
template <class F>
void for_each_line(const QByteArray& text, qsizetype begin, qsizetype end, F line)
{
    const char* const base = text.constData();
    const char* const stop = base + end;
    const char* p = base + begin;
    const char* next_cr = nullptr;  // kept until passed, so a file with one kind of line end stays linear
    const char* next_lf = nullptr;
    while (p < stop) {
        if (QByteArrayView(p, stop).startsWith(utf8_mark))
            p += utf8_mark.size();
        if (next_cr < p)
            next_cr = find_or_end(p, stop, '\r');
        if (next_lf < p)
            next_lf = find_or_end(p, stop, '\n');
        const char* e = std::min(next_cr, next_lf);
        const char* next = next_line(e, stop);
        line(without_blanks(QByteArrayView(p, e)), next - base);
        p = next;
    }
}

// Whether text[at] begins a line of a text read from `begin`.
bool starts_line(const char* base, qsizetype begin, qsizetype at)
{
    return at == begin || base[at - 1] == '\r' || base[at - 1] == '\n';
}

// Calls `header(trimmed line, offset of the next line)` for every line that
// for_each_line from `begin` gives beginning with "[". Only the "[" are looked
// for, so the many lines of a large file cost no more than a memchr.
template <class F>
void for_each_header(const QByteArray& text, qsizetype begin, F header)
{
    const char* const base = text.constData();
    const char* const stop = base + text.size();
    for (const char* p = find_or_end(base + begin, stop, '['); p < stop; p = find_or_end(p + 1, stop, '[')) {
        // Only blanks, after a byte order mark if any, may stand before it on its line.
        qsizetype start = p - base;
        while (start > begin && is_blank(base[start - 1]))
            --start;
        const qsizetype mark = start - utf8_mark.size();
        if (!starts_line(base, begin, start) &&
            !(mark >= begin && QByteArrayView(base + mark, utf8_mark.size()) == utf8_mark && starts_line(base, begin, mark)))
            continue;
        const char* e = line_end(p, stop);
        header(without_blanks(QByteArrayView(p, e)), next_line(e, stop) - base);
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

quint32 hash_of(const QString& folded_key) { return static_cast<quint32>(qHash(folded_key, 0)); }

QByteArray utf16_as_utf8(const QByteArray& bytes, QStringDecoder::Encoding encoding)
{
    QStringDecoder utf16(encoding);
    QString text = utf16.decode(QByteArrayView(bytes).sliced(2));
    text.remove(QChar(0));  // as in an 8-bit file: a NUL never reaches a value (it would cut a path short)
    return text.toUtf8();
}

}  // namespace

ini_file::ini_file(QByteArray file_bytes)
{
    if (file_bytes.startsWith("\xFF\xFE") || file_bytes.startsWith("\xFE\xFF")) {
        const bool little = file_bytes.startsWith("\xFF\xFE");
        text_ = utf16_as_utf8(file_bytes, little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text_is_file_ = false;
    } else {
        text_ = std::move(file_bytes);
        if (text_.contains('\0')) {
            // A stray NUL would end the line on Windows; here it just drops out.
            text_.resize(std::remove(text_.begin(), text_.end(), '\0') - text_.begin());
            text_is_file_ = false;
        }
    }
    // The index keeps 32-bit offsets; no file the program reads comes near that.
    if (text_.size() > qsizetype(std::numeric_limits<quint32>::max()))
        text_.clear();
    utf8_ = text_.isValidUtf8();
    // The file's own mark; the first line may begin with one more.
    find_sections(text_.startsWith(utf8_mark) ? utf8_mark.size() : 0);
}

QString ini_file::decoded(QByteArrayView piece) const
{
    return utf8_ ? QString::fromUtf8(piece)
                 : decode_windows_1252(QByteArray::fromRawData(piece.data(), piece.size()));
}

void ini_file::find_sections(qsizetype begin)
{
    struct header {
        QByteArrayView name;
        qsizetype start;       // of the header line
        qsizetype body_start;  // of the line after it
    };
    QList<header> headers;
    for_each_header(text_, begin, [&](QByteArrayView line, qsizetype next) {
        headers.append({header_name(line), line.data() - text_.constData(), next});
    });
    for (qsizetype i = 0; i < headers.size(); ++i) {
        const qsizetype end = i + 1 < headers.size() ? headers[i + 1].start : text_.size();
        sections_[case_folded(decoded(headers[i].name))].bodies.append({headers[i].body_start, end});
    }
}

QString ini_file::folded_key(QByteArrayView before_equals) const
{
    return case_folded(decoded(without_blanks(before_equals)));
}

const std::vector<ini_file::key_line>& ini_file::keys_of(section& s) const
{
    if (s.keys)
        return *s.keys;
    std::vector<key_line>& keys = s.keys.emplace();
    for (const auto& [begin, end] : s.bodies) {
        for_each_line(text_, begin, end, [&](QByteArrayView line, qsizetype) {
            if (line.isEmpty() || line.front() == ';')
                return;
            const qsizetype eq = line.indexOf('=');
            if (eq >= 0)
                keys.push_back({hash_of(folded_key(line.first(eq))), quint32(line.data() - text_.constData())});
        });
    }
    std::stable_sort(keys.begin(), keys.end(), [](const key_line& a, const key_line& b) { return a.hash < b.hash; });
    keys.shrink_to_fit();
    return keys;
}

// The value on the key line at `line` when its key is `folded`.
std::optional<QString> ini_file::value_at(quint32 line, const QString& folded) const
{
    const char* const begin = text_.constData() + line;
    const char* const stop = text_.constData() + text_.size();
    const QByteArrayView text = without_blanks(QByteArrayView(begin, line_end(begin, stop)));
    const qsizetype eq = text.indexOf('=');
    if (folded_key(text.first(eq)) != folded)
        return std::nullopt;
    return value_of(decoded(text.sliced(eq + 1)));
}

QString ini_file::value(const QString& section_name, const QString& key)
{
    if (section_name.isEmpty() || key.isEmpty())
        return {};
    const auto s = sections_.find(case_folded(without_blanks(QStringView(section_name))));
    if (s == sections_.end())
        return {};
    const QString folded = case_folded(without_blanks(QStringView(key)));
    const std::vector<key_line>& keys = keys_of(*s);
    const auto by_hash = [](const key_line& k, quint32 h) { return k.hash < h; };
    const quint32 h = hash_of(folded);
    for (auto k = std::lower_bound(keys.begin(), keys.end(), h, by_hash); k != keys.end() && k->hash == h; ++k) {
        if (std::optional<QString> v = value_at(k->line, folded))
            return *v;
    }
    return {};
}

}  // namespace talverne
