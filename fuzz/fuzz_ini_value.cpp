// read_ini_value over arbitrary file bytes: never crashes or hangs, gives every
// value in one line of at most 127 characters, and reads the file as it reads
// the same bytes in memory, whether it parses the file, finds its bytes unchanged
// or keeps its parse within one run of reads.

#include "fuzz_support.h"
#include "generation/settings_file.h"
#include "platform/code_page.h"
#include "platform/ini_reader.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace talverne;
using namespace talverne::fuzzing;

namespace {

// The first "[section]" of the text and the key of the line after it, so that
// the names the fuzzer invents get looked up too.
std::pair<QString, QString> first_names(const QByteArray& bytes)
{
    const QString text = decode_utf8_or_windows_1252(bytes);
    const qsizetype open = text.indexOf(QLatin1Char('['));
    const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
    if (open < 0 || close < 0)
        return {};
    const qsizetype line = text.indexOf(QLatin1Char('\n'), close);
    const qsizetype eq = text.indexOf(QLatin1Char('='), line + 1);
    if (line < 0 || eq < 0)
        return {text.mid(open + 1, close - open - 1), {}};
    return {text.mid(open + 1, close - open - 1), text.mid(line + 1, eq - line - 1)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = input_bytes(data, size);
    // A name of its own for every input: a kept parse belongs to one file.
    static long long inputs = 0;
    const QString name = QStringLiteral("any%1.ini").arg(inputs++);
    const QString path = scratch().write(name, bytes);

    std::vector<std::pair<QString, QString>> lookups = {
        {"global", "language"}, {"default", "volumeorgan"}, {"manual", "stop001"}, {"manual", "stop070"},
        {"pedal", "stop001"},   {"trim", "char"},           {"organ_name", "name"}, first_names(bytes),
    };
    // Parsed at the first read, then found unchanged at every read, then kept
    // within one run of reads: its sections indexed as they are asked for, in
    // two different orders.
    const auto read_all = [&] {
        for (const auto& [section, key] : lookups) {
            const QString value = read_ini_value(section, key, path);
            require_value(value, "read_ini_value");
            require(value == ini_value_in(bytes, section, key), "file and bytes agree", section + "/" + key);
        }
        std::reverse(lookups.begin(), lookups.end());
    };
    read_all();
    {
        const ini_read_scope reads;
        read_all();
    }
    QFile::remove(path);
    return 0;
}
