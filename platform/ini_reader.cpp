/*
 * Looks up single INI values, keeping up to four parsed files so that repeated lookups need no
 * reading or parsing. A lookup still resolves the path, opens the file and takes the stamp from
 * the open descriptor; kept values answer only when that stamp has settled and equals the kept
 * one. Otherwise the bytes are read, and their parse is kept only if the stamp had settled. The
 * kept list and its counters are plain globals without a lock, so calls must not overlap between
 * threads.
 */
#include "platform/ini_reader.h"

#include "platform/file_stamp.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace talverne {

namespace {

long long (*test_clock)() = nullptr;
long long file_reads = 0;

// Parsed files kept for their stamps; the least recently used goes first.
struct parsed_file {
    QString path;
    file_stamp stamp;
    ini_file values;
    unsigned long long last_use = 0;
};

constexpr std::size_t kept_files = 4;
std::vector<parsed_file> parsed_files;
unsigned long long uses = 0;

std::vector<parsed_file>::iterator kept_file(const QString& path)
{
    return std::find_if(parsed_files.begin(), parsed_files.end(), [&](const parsed_file& f) { return f.path == path; });
}

// The reference points into the vector, so it holds only until an entry is next added or erased.
ini_file& keep(const QString& path, const file_stamp& stamp, const QByteArray& bytes)
{
    // Makes room before the push: with last uses 3, 9, 5 and 7, the entry with 3 goes.
    if (parsed_files.size() >= kept_files)
        parsed_files.erase(std::min_element(parsed_files.begin(), parsed_files.end(),
                                            [](const parsed_file& a, const parsed_file& b) { return a.last_use < b.last_use; }));
    parsed_files.push_back({path, stamp, ini_file(bytes), ++uses});
    return parsed_files.back().values;
}

// A file opened for reading, when it is a regular one. Opening never waits (a
// pipe with no writer would hold open() for ever) and the kind is asked of the
// opened file itself, so nothing can swap the file between the two.
struct regular_file {
    int fd = -1;
    file_stamp stamp;
    // A copy would close the same descriptor a second time.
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
        // The descriptor stays ours to close; without DontCloseHandle both QFile and the
        // destructor would close it.
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            return {};
        return file.readAll();
    }
};

}  // namespace

QString ini_value_in(const QByteArray& file_bytes, const QString& section, const QString& key)
{
    return ini_file(file_bytes).value(section, key);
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
        return kept->values.value(section, key);
    }
    // keep() appends without looking for the path, so the outdated entry must go first to leave
    // one entry per path.
    if (kept != parsed_files.end())
        parsed_files.erase(kept);
    // The stamp was taken before this read, so a write landing in between makes the next call's
    // stamp differ and the file is read again.
    const QByteArray bytes = file.read_all();
    ++file_reads;
    if (!settled)
        return ini_value_in(bytes, section, key);
    return keep(path, file.stamp, bytes).value(section, key);
}

void set_ini_file_clock(long long (*now_ns)()) { test_clock = now_ns; }

long long ini_file_reads() { return file_reads; }

}  // namespace talverne
