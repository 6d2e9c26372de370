// Reading an INI file of many short sections: the parse and a lookup in every
// thousandth section, for a file of 200 000 sections and for a tenth of it, each
// with LF, CR, CR LF and mixed line ends. The samples of the eight files are
// interleaved in a shuffled order, so that a slow spell falls on all of them;
// their medians are compared:
//   - time per byte, the large file against the small, for each line end: the
//     reading grows with the file and no faster;
//   - each line end against CR LF, on the large file (the same sections and
//     lines, so the whole times are compared): no line end is a slow road.
// Fails when any ratio is above 1.5.
//
//   bench_ini_read [samples]    # 25 samples of each file by default

#include "platform/ini_file.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double allowed_ratio = 1.5;
constexpr int large_sections = 200'000;
constexpr int lookup_every = 1000;

struct line_end {
    const char* name;
    std::vector<QByteArray> ends;  // taken in turn, line after line
};

const std::vector<line_end> line_ends = {
    {"CR LF", {"\r\n"}}, {"LF", {"\n"}}, {"CR", {"\r"}}, {"mixed", {"\n", "\r\n", "\r"}}};

// Sections as a stop list holds them, short: a header, two keys and a note.
QByteArray ini_text(int sections, const line_end& kind)
{
    QByteArray text;
    std::size_t n = 0;
    const auto line = [&](const QByteArray& content) { text += content + kind.ends[n++ % kind.ends.size()]; };
    for (int i = 0; i < sections; ++i) {
        const QByteArray number = QByteArray::number(i);
        line("[s" + number + "]");
        line("k=" + number);
        line("stop001=G05 Flute " + number);
        line("; relevage " + number);
    }
    return text;
}

struct ini_sample_file {
    const line_end* kind;
    int sections;
    QByteArray bytes;
    int rounds;  // the parse is done this often in one sample, so small files time as long as large ones
    std::vector<double> seconds;  // per round, one a sample
};

// One parse of the file and its lookups; the values found are checked, so
// nothing is left out by the optimiser and a wrong reading stops the bench.
bool read_once(const ini_sample_file& f)
{
    talverne::ini_file ini(f.bytes);
    for (int i = 0; i < f.sections; i += lookup_every) {
        const QString section = QStringLiteral("S%1").arg(i);
        if (ini.value(section, QStringLiteral("K")) != QString::number(i) ||
            !ini.value(section, QStringLiteral("none")).isEmpty())
            return false;
    }
    return ini.value(QStringLiteral("s%1").arg(f.sections - 1), QStringLiteral("stop001")) ==
           QStringLiteral("G05 Flute %1").arg(f.sections - 1);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double per_byte(const ini_sample_file& f) { return median(f.seconds) / static_cast<double>(f.bytes.size()); }

bool within(const char* what, double ratio)
{
    const bool ok = ratio <= allowed_ratio;
    std::printf("%-40s ratio %.2f (allowed %.1f)%s\n", what, ratio, allowed_ratio, ok ? "" : "  FAILS");
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
    std::vector<ini_sample_file> files;
    for (const line_end& kind : line_ends) {
        files.push_back({&kind, large_sections, ini_text(large_sections, kind), 2, {}});
        files.push_back({&kind, large_sections / 10, ini_text(large_sections / 10, kind), 20, {}});
    }
    std::vector<std::size_t> order;
    for (int s = 0; s < samples; ++s)
        for (std::size_t i = 0; i < files.size(); ++i)
            order.push_back(i);
    std::shuffle(order.begin(), order.end(), std::mt19937(12345));

    for (const std::size_t i : order) {
        ini_sample_file& f = files[i];
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < f.rounds; ++r) {
            if (!read_once(f)) {
                std::fprintf(stderr, "%s, %d sections: a value read wrong\n", f.kind->name, f.sections);
                return 1;
            }
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        f.seconds.push_back(took.count() / f.rounds);
    }

    for (const ini_sample_file& f : files)
        std::printf("%-6s %7d sections %9lld bytes: median %8.3f ms, %.2f ns a byte\n", f.kind->name, f.sections,
                    static_cast<long long>(f.bytes.size()), median(f.seconds) * 1e3, per_byte(f) * 1e9);
    bool ok = true;
    const double crlf_large = median(files[0].seconds);
    for (std::size_t k = 0; k < line_ends.size(); ++k) {
        const ini_sample_file& large = files[2 * k];
        const ini_sample_file& small = files[2 * k + 1];
        const std::string name = line_ends[k].name;
        ok &= within((name + ": large against a tenth, per byte").c_str(), per_byte(large) / per_byte(small));
        if (k > 0)
            ok &= within((name + " against CR LF, large file").c_str(), median(large.seconds) / crlf_large);
    }
    return ok ? 0 : 1;
}
