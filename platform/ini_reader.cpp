#include "platform/ini_reader.h"

#include "platform/code_page.h"
#include "platform/file_stamp.h"
#include "platform/letter_case.h"
#include "platform/paths.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QStringView>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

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

// The section name of a "[name]" line, or nothing when the line is no header.
bool section_header(QStringView line, QStringView& name)
{
    if (!line.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    name = trimmed_blanks(close < 0 ? line.mid(1) : line.mid(1, close - 1));
    return true;
}

// Walks the lines of an INI text in order: `on_section(name)` at every header,
// `on_key(key, raw value)` at every key line under a header, comments and lines
// without "=" left out. A callback that returns true ends the walk.
template <class Section, class Key>
void walk_lines(const QString& text, Section on_section, Key on_key)
{
    bool under_header = false;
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
            under_header = true;
            if (on_section(name))
                return;
            continue;
        }
        if (!under_header || line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && on_key(trimmed_blanks(line.left(eq)), line.mid(eq + 1)))
            return;
    }
}

// Section and key names folded to one letter case, joined by a NUL (which no
// name read from a file holds).
QString index_key(const QString& folded_section, QStringView key)
{
    return folded_section + QChar(0) + case_folded(key);
}

// Every value of a file under its section and key; the first of repeated keys wins.
using ini_index = QHash<QString, QString>;

ini_index index_of(const QString& text)
{
    ini_index index;
    QString section;
    walk_lines(
        text,
        [&](QStringView name) {
            section = case_folded(name);
            return false;
        },
        [&](QStringView key, QStringView raw) {
            const QString k = index_key(section, key);
            if (!index.contains(k))
                index.insert(k, value_of(raw));
            return false;
        });
    return index;
}

long long (*test_clock)() = nullptr;
long long file_reads = 0;

QString text_of(const QByteArray& bytes)
{
    ++file_reads;
    return file_text(bytes);
}

// Parsed files kept for their stamps; the least recently used goes first.
struct parsed_file {
    QString path;
    file_stamp stamp;
    ini_index values;
    unsigned long long last_use = 0;
};

constexpr std::size_t kept_files = 4;
std::vector<parsed_file> parsed_files;
unsigned long long uses = 0;

std::vector<parsed_file>::iterator kept_file(const QString& path)
{
    return std::find_if(parsed_files.begin(), parsed_files.end(), [&](const parsed_file& f) { return f.path == path; });
}

const parsed_file& keep(const QString& path, const file_stamp& stamp, ini_index values)
{
    if (parsed_files.size() >= kept_files)
        parsed_files.erase(std::min_element(parsed_files.begin(), parsed_files.end(),
                                            [](const parsed_file& a, const parsed_file& b) { return a.last_use < b.last_use; }));
    parsed_files.push_back({path, stamp, std::move(values), ++uses});
    return parsed_files.back();
}

QString value_in(const ini_index& index, const QString& section, const QString& key)
{
    return index.value(index_key(case_folded(trimmed_blanks(section)), trimmed_blanks(key)));
}

// A file opened for reading, when it is a regular one. Opening never waits (a
// pipe with no writer would hold open() for ever) and the kind is asked of the
// opened file itself, so nothing can swap the file between the two.
struct regular_file {
    int fd = -1;
    file_stamp stamp;
    regular_file(const regular_file&) = delete;
    regular_file& operator=(const regular_file&) = delete;
    explicit regular_file(const QString& path)
    {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        const std::optional<file_stamp> s = fd < 0 ? std::nullopt : stamp_of_descriptor(fd);
        if (s)
            stamp = *s;
        else
            close();
    }
    ~regular_file() { close(); }
    bool is_open() const { return fd >= 0; }
    void close()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    QByteArray read_all()
    {
        QFile file;
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            return {};
        return file.readAll();
    }
};

}  // namespace

QString ini_value_in(const QByteArray& file_bytes, const QString& section, const QString& key)
{
    if (section.isEmpty() || key.isEmpty())
        return {};
    const QString wanted_section = case_folded(trimmed_blanks(section));
    const QString wanted_key = case_folded(trimmed_blanks(key));
    bool in_section = false;
    QString found;
    walk_lines(
        text_of(file_bytes),
        [&](QStringView name) {
            in_section = case_folded(name) == wanted_section;
            return false;
        },
        [&](QStringView k, QStringView raw) {
            if (!in_section || case_folded(k) != wanted_key)
                return false;
            found = value_of(raw);
            return true;
        });
    return found;
}

QString read_ini_string(const QString& section, const QString& key, const QString& file_path)
{
    if (file_path.isEmpty() || section.isEmpty() || key.isEmpty())
        return {};
    const QString path = resolve_path(file_path);
    regular_file file(path);
    if (!file.is_open())
        return {};
    const bool settled = file.stamp.settled_at(test_clock ? test_clock() : file_clock_ns());
    auto kept = kept_file(path);
    if (kept != parsed_files.end() && settled && kept->stamp == file.stamp) {
        kept->last_use = ++uses;
        return value_in(kept->values, section, key);
    }
    if (kept != parsed_files.end())
        parsed_files.erase(kept);
    const QByteArray bytes = file.read_all();
    if (!settled)
        return ini_value_in(bytes, section, key);
    return value_in(keep(path, file.stamp, index_of(text_of(bytes))).values, section, key);
}

void set_ini_file_clock(long long (*now_ns)()) { test_clock = now_ns; }

long long ini_file_reads() { return file_reads; }

}  // namespace talverne
