// Two ratios of medians, with the repetitions of all four benchmarks interleaved
// at random in one run, so that a slow spell of the disk or the processor falls
// on both sides of each:
//
// 1. The save of the largest organ, after one build, against the same durable
//    steps done by hand on the bytes the save writes, in the same folder: an
//    unnamed file written, flushed and linked to its name, then the folder
//    flushed (a hidden named file where the file system has no unnamed files).
//    The files cost both the same; what the save adds, encoding, checks and
//    choosing the name, may take at most half as long again.
// 2. The build per line of the section buffers, the largest organ against one
//    with about a tenth of its lines. The largest may take at most one and a half
//    times as long per line: the build grows with its lines and no faster.
//
// Prints the medians, the line counts and both ratios; fails when either ratio
// is over its limit or a message was shown. With --named-temporary both sides
// take the hidden named file, as on a file system without unnamed files.

#include "durable_steps.h"
#include "largest_organ.h"
#include "unexpected_messages.h"

#include "generation/build_driver.h"
#include "generation/organ_description.h"
#include "generation/save.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace talverne;
using talverne::bench::counting_message_box;
using talverne::bench::durable_route;
using talverne::bench::messages_shown;
using talverne::bench::organ_size;

namespace {

constexpr double allowed_save_ratio = 1.5;
constexpr double allowed_build_ratio = 1.5;
constexpr int repetitions = 10;

constexpr organ_size largest_organ{};
// About a tenth of the lines, in the same mix: the generals, whose lines grow
// with the stops, stay thirty, so the cheap general lines and the dearer stop
// lines weigh on both organs alike, as they would not on an organ scaled down
// evenly (a tenth of everything gives a hundredth of the general lines).
constexpr organ_size small_organ{1, 5, 1, 30};

bool named_temporary_only = false;
durable_route route_taken = durable_route::unnamed_file;

struct bench_folder {
    QTemporaryDir program;
    QString out;
    QByteArray bytes;  // the largest organ's saved file

    bench_folder() : out(program.path() + QStringLiteral("/out"))
    {
        QDir().mkpath(out);
        set_program_folder(program.path());
        set_message_box_service(std::make_unique<counting_message_box>());
        seed_random(1);
    }
};

bench_folder& folder()
{
    static bench_folder f;
    return f;
}

void describe(const organ_size& size)
{
    bench::describe_largest_organ(folder().program.path(), size);
    organ().main.destination_folder = folder().out;
}

qsizetype buffer_lines()
{
    qsizetype lines = 0;
    for (const section_buffer& b : organ().buffers)
        lines += b.count();
    return lines;
}

qsizetype lines_built(const organ_size& size)
{
    describe(size);
    build_odf();
    return buffer_lines();
}

QByteArray read_and_remove(const QString& path)
{
    QFile f(path);
    QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    f.remove();
    return bytes;
}

const QByteArray& saved_bytes()
{
    bench_folder& f = folder();
    if (f.bytes.isEmpty()) {
        lines_built(largest_organ);
        save_odf();
        f.bytes = read_and_remove(organ().output_text);
    }
    return f.bytes;
}

void fail_on_messages(benchmark::State& state)
{
    if (messages_shown)
        state.SkipWithError("a message was shown");
}

void BM_save(benchmark::State& state)
{
    const std::int64_t size = saved_bytes().size();
    lines_built(largest_organ);
    for (auto _ : state) {
        save_odf();
        state.PauseTiming();
        read_and_remove(organ().output_text);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(size * state.iterations());
    fail_on_messages(state);
}

void BM_durable_steps_by_hand(benchmark::State& state)
{
    const QByteArray& bytes = saved_bytes();
    const QByteArray out = QFile::encodeName(folder().out);
    const QByteArray name = "by-hand.Organ";
    for (auto _ : state) {
        const bench::durable_outcome o = bench::write_durably_by_hand(out, name, bytes, named_temporary_only);
        state.PauseTiming();
        route_taken = o.route;
        if (o.error != 0)
            state.SkipWithError(std::strerror(o.error));
        read_and_remove(QFile::decodeName(out + '/' + name));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes.size() * state.iterations());
}

void build(benchmark::State& state, const organ_size& size)
{
    state.counters["lines"] = static_cast<double>(lines_built(size));
    for (auto _ : state)
        build_odf();
    fail_on_messages(state);
}

void BM_build_largest(benchmark::State& state) { build(state, largest_organ); }
void BM_build_small(benchmark::State& state) { build(state, small_organ); }

// Aggregates only, the largest repetition among them: the ratios take the medians.
void repeated(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

BENCHMARK(BM_save)->Apply(repeated);
BENCHMARK(BM_durable_steps_by_hand)->Apply(repeated);
BENCHMARK(BM_build_largest)->Apply(repeated);
BENCHMARK(BM_build_small)->Apply(repeated);

// Keeps the median real time of each benchmark for the ratios.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> median_ms;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.aggregate_name == "median")
                median_ms[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    bool has(const char* a, const char* b) const { return median_ms.count(a) && median_ms.count(b); }
};

// Both ratios are checked when the filter left both their sides in.
bool save_ratio_holds(ratio_reporter& r)
{
    if (!r.has("BM_save", "BM_durable_steps_by_hand"))
        return true;
    const double save = r.median_ms["BM_save"];
    const double by_hand = r.median_ms["BM_durable_steps_by_hand"];
    const char* route = route_taken == durable_route::unnamed_file ? "unnamed file" : "hidden named file";
    std::printf("save %.3f ms, durable steps by hand (%s) %.3f ms: ratio %.2f (allowed %.1f)\n", save, route, by_hand,
                save / by_hand, allowed_save_ratio);
    return save / by_hand <= allowed_save_ratio;
}

bool build_ratio_holds(ratio_reporter& r)
{
    if (!r.has("BM_build_largest", "BM_build_small"))
        return true;
    const qsizetype large_lines = lines_built(largest_organ);
    const qsizetype small_lines = lines_built(small_organ);
    const double large_ns = r.median_ms["BM_build_largest"] * 1e6 / static_cast<double>(large_lines);
    const double small_ns = r.median_ms["BM_build_small"] * 1e6 / static_cast<double>(small_lines);
    std::printf("build of the largest organ %.3f ms for %lld lines (%.1f ns a line), of the small one %.3f ms for "
                "%lld lines (%.1f ns a line): ratio %.2f (allowed %.1f)\n",
                r.median_ms["BM_build_largest"], static_cast<long long>(large_lines), large_ns,
                r.median_ms["BM_build_small"], static_cast<long long>(small_lines), small_ns, large_ns / small_ns,
                allowed_build_ratio);
    return large_ns / small_ns <= allowed_build_ratio;
}

// Takes out --named-temporary, which Google Benchmark does not know.
std::vector<char*> benchmark_arguments(int argc, char** argv)
{
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i)
        if (std::strcmp(argv[i], "--named-temporary") == 0)
            named_temporary_only = true;
        else
            args.push_back(argv[i]);
    return args;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char*> args = benchmark_arguments(argc, argv);
    text_file_test_probes().refuse_unnamed_files = named_temporary_only;
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());  // a flag given later wins
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const bool save_holds = save_ratio_holds(reporter);
    const bool build_holds = build_ratio_holds(reporter);
    return save_holds && build_holds && messages_shown == 0 ? 0 : 1;
}
