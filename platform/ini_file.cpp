#include "platform/ini_file.h"

#include "platform/blanks.h"
#include "platform/code_page.h"
#include "platform/letter_case.h"
#include "platform/line_end.h"
#include "platform/ini_reader.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace talverne {

namespace {

constexpr QByteArrayView utf8_mark("\xEF\xBB\xBF");

// Whether a byte order mark begins `text`: looked at byte by byte, as it is at
// every line of a file.
bool starts_with_mark(QByteArrayView text)
{
    return text.size() >= 3 && text[0] == utf8_mark[0] && text[1] == utf8_mark[1] && text[2] == utf8_mark[2];
}

// Where the next line begins after a line ending at `e`: past CR, LF or CR LF.
const char* next_line(const char* e, const char* stop)
{
    if (e >= stop)
        return stop;
    return *e == '\r' && e + 1 < stop && e[1] == '\n' ? e + 2 : e + 1;
}

// Calls `line(trimmed line)` for every line of text[begin, end): lines end at
// CR, LF or CR LF, and a byte order mark at the start of a line is no part of
// it (two files joined end to end keep the mark of the second). The structure
// of an INI file is ASCII, which UTF-8 and Windows-1252 hold alike, so the
// bytes serve as they are.
template <class F>
void for_each_line(const QByteArray& text, qsizetype begin, qsizetype end, F line)
{
    const char* const base = text.constData();
    const char* const stop = base + end;
    for (const char* p = base + begin; p < stop;) {
        if (starts_with_mark(QByteArrayView(p, stop)))
            p += utf8_mark.size();
        const char* e = line_end(p, stop);
        line(without_blanks(QByteArrayView(p, e)));
        p = next_line(e, stop);
    }
}

// The name inside a "[name]" line.
QByteArrayView name_in_header(QByteArrayView line)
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

quint32 hash_of(QStringView folded_name) { return static_cast<quint32>(qHash(folded_name, 0)); }

// The lines of `index` whose names hash to `hash`, in file order.
template <class Index>
auto with_hash(const Index& index, quint32 hash)
{
    const auto below = [](const auto& line, quint32 h) { return line.hash < h; };
    const auto above = [](quint32 h, const auto& line) { return h < line.hash; };
    const auto first = std::lower_bound(index.begin(), index.end(), hash, below);
    return std::pair(first, std::upper_bound(first, index.end(), hash, above));
}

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
    if (!utf8_)
        return decode_windows_1252(QByteArray::fromRawData(piece.data(), piece.size()));
    // The marks that are no text are gone already; one left is text, even first.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(piece);
}

// The hash of the folded name; names in ASCII, as good as all of them, are
// folded on the stack.
quint32 ini_file::folded_hash(QByteArrayView name) const
{
    QVarLengthArray<char16_t, 128> ascii;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return hash_of(folded(name));
        ascii.append(static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    return hash_of(QStringView(ascii.constData(), ascii.size()));
}

QString ini_file::folded(QByteArrayView name) const { return case_folded(decoded(name)); }

void ini_file::find_sections(qsizetype begin)
{
    for_each_line(text_, begin, text_.size(), [&](QByteArrayView line) {
        if (!line.startsWith('['))
            return;
        sections_.push_back({folded_hash(name_in_header(line)), quint32(headers_.size())});
        headers_.push_back(quint32(line.data() - text_.constData()));
    });
    std::sort(sections_.begin(), sections_.end());
}

QByteArrayView ini_file::header_name(quint32 number) const
{
    const char* const line = text_.constData() + headers_[number];
    return name_in_header(QByteArrayView(line, line_end(line, text_.constData() + text_.size())));
}

// The number of the first header named `folded_name`, if any.
std::optional<quint32> ini_file::first_header(const QString& folded_name) const
{
    const auto [first, last] = with_hash(sections_, hash_of(folded_name));
    for (auto h = first; h != last; ++h)
        if (folded(header_name(h->at)) == folded_name)
            return h->at;
    return std::nullopt;
}

// The key lines of every section named as the header `first` is, found once.
const ini_file::line_index& ini_file::keys_of(quint32 first, const QString& folded_name)
{
    if (const auto kept = keys_.constFind(first); kept != keys_.cend())
        return *kept;
    line_index keys;
    const char* const base = text_.constData();
    const auto [from, to] = with_hash(sections_, hash_of(folded_name));
    const QByteArrayView name = header_name(first);
    for (auto h = from; h != to; ++h) {
        // A section repeated as it was first written needs no decoding to be known.
        if (h->at < first || (header_name(h->at) != name && folded(header_name(h->at)) != folded_name))
            continue;
        const char* const header = base + headers_[h->at];
        const qsizetype body = next_line(line_end(header, base + text_.size()), base + text_.size()) - base;
        const qsizetype end = h->at + 1 < headers_.size() ? headers_[h->at + 1] : text_.size();
        for_each_line(text_, body, end, [&](QByteArrayView line) {
            const qsizetype eq = line.indexOf('=');
            if (!line.isEmpty() && line.front() != ';' && eq >= 0)
                keys.push_back({folded_hash(without_blanks(line.first(eq))), quint32(line.data() - base)});
        });
    }
    std::sort(keys.begin(), keys.end());
    keys.shrink_to_fit();
    return *keys_.insert(first, std::move(keys));
}

// The value on the key line at `line` when its key is `folded_key`.
std::optional<QString> ini_file::value_at(quint32 line, const QString& folded_key) const
{
    const char* const begin = text_.constData() + line;
    const char* const stop = text_.constData() + text_.size();
    const QByteArrayView text = without_blanks(QByteArrayView(begin, line_end(begin, stop)));
    const qsizetype eq = text.indexOf('=');
    if (folded(without_blanks(text.first(eq))) != folded_key)
        return std::nullopt;
    QByteArrayView value = without_blanks(text.sliced(eq + 1));
    if (starts_with_mark(value))
        value = value.sliced(utf8_mark.size());
    return value_of(decoded(value));
}

QString ini_file::value(const QString& section_name, const QString& key)
{
    if (section_name.isEmpty() || key.isEmpty())
        return {};
    const QString name = case_folded(without_blanks(QStringView(section_name)));
    const std::optional<quint32> first = first_header(name);
    if (!first)
        return {};
    const QString folded_key = case_folded(without_blanks(QStringView(key)));
    const auto [from, to] = with_hash(keys_of(*first, name), hash_of(folded_key));
    for (auto k = from; k != to; ++k)
        if (std::optional<QString> v = value_at(k->at, folded_key))
            return *v;
    return {};
}

}  // namespace talverne
