#include "platform/ini_reader.h"

#include "platform/event_loop_turns.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace talverne {

namespace {

std::mutex reading;  // the kept files are the program's, whichever thread reads
long long parses = 0;

// The read scope open on this thread (0: none) and the turn it began in.
struct open_scope {
    int depth = 0;
    unsigned long long id = 0;
    unsigned long long turn = 0;
};
thread_local open_scope scope;
std::atomic<unsigned long long> scopes_opened = 0;

// What a kept parse was last known to match: the file's bytes in this scope.
struct known_in {
    unsigned long long scope_id = 0;
    unsigned long long turn = 0;
    bool operator==(const known_in&) const = default;
};

known_in now_known()
{
    if (scope.depth == 0 || scope.turn != event_loop_turn())
        return {};
    return {scope.id, scope.turn};
}

struct kept_file {
    QString path;
    ini_file values;
    known_in known;
};

// The settings file and the stop list in use, at most: each holds a file's bytes.
constexpr std::size_t kept_files = 2;
std::vector<kept_file> kept;  // the most recently used last

void keep(kept_file&& file)
{
    if (kept.size() >= kept_files)
        kept.erase(kept.begin());
    kept.push_back(std::move(file));
}

// The kept parse of `path`, taken out of the list.
std::optional<kept_file> take_kept(const QString& path)
{
    const auto k = std::find_if(kept.begin(), kept.end(), [&](const kept_file& f) { return f.path == path; });
    if (k == kept.end())
        return std::nullopt;
    kept_file file = std::move(*k);
    kept.erase(k);
    return file;
}

// The parse of the file as its bytes are now: the kept one when the scope
// vouches for it or the bytes read again are the same, else a new one.
std::optional<kept_file> current_parse(const QString& path)
{
    const known_in known = now_known();
    std::optional<kept_file> old = take_kept(path);
    if (old && known.scope_id != 0 && old->known == known)
        return old;
    const regular_file file(path);
    if (!file.is_open())
        return std::nullopt;
    if (old && old->values.file_bytes() && file.holds(*old->values.file_bytes())) {
        old->known = known;
        return old;
    }
    old.reset();  // its bytes go before the new ones come in
    std::optional<QByteArray> bytes = file.read_all();
    if (!bytes)
        return std::nullopt;
    ++parses;
    return kept_file{path, ini_file(std::move(*bytes)), known};
}

}  // namespace

ini_read_scope::ini_read_scope()
{
    if (scope.depth++ == 0)
        scope = {1, ++scopes_opened, event_loop_turn()};
}

ini_read_scope::~ini_read_scope() { --scope.depth; }

QString ini_value_in(const QByteArray& file_bytes, const QString& section, const QString& key)
{
    return ini_file(file_bytes).value(section, key);
}

QString read_ini_string(const QString& section, const QString& key, const QString& file_path)
{
    if (file_path.isEmpty() || section.isEmpty() || key.isEmpty())
        return {};
    const QString path = resolve_path(file_path);
    const std::lock_guard lock(reading);
    std::optional<kept_file> file = current_parse(path);
    if (!file)
        return {};
    const QString value = file->values.value(section, key);
    keep(std::move(*file));
    return value;
}

long long ini_file_reads()
{
    const std::lock_guard lock(reading);
    return parses;
}

}  // namespace talverne
