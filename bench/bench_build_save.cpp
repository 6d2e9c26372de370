// Build plus save of the largest organ, against a plain durable write of the
// same bytes into the same folder (one write, then fsync). The repetitions of
// the two are interleaved, so that a slow spell of the disk falls on both.
// Prints both and their ratio, and fails when build plus save takes more than
// one and a half times the plain write.

#include "largest_organ.h"
#include "unexpected_messages.h"

#include "generation/build_driver.h"
#include "generation/organ_description.h"
#include "generation/save.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/random.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace talverne;
using talverne::bench::counting_message_box;
using talverne::bench::messages_shown;

namespace {

constexpr double allowed_ratio = 1.5;
constexpr int repetitions = 10;

struct bench_folder {
    QTemporaryDir program;
    QString out;
    QByteArray bytes;  // the saved file
    qsizetype lines = 0;

    bench_folder() : out(program.path() + QStringLiteral("/out"))
    {
        QDir().mkpath(out);
        set_program_folder(program.path());
        set_message_box_service(std::make_unique<counting_message_box>());
        bench::describe_largest_organ(program.path());
        organ().main.destination_folder = out;
        seed_random(1);
        build_odf();
        save_odf();
        bytes = read_and_remove(organ().output_text);
        lines = bytes.count("\r\n");
    }

    static QByteArray read_and_remove(const QString& path)
    {
        QFile f(path);
        QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        f.remove();
        return bytes;
    }
};

bench_folder& folder()
{
    static bench_folder f;
    return f;
}

void BM_build_save(benchmark::State& state)
{
    bench_folder& f = folder();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        build_odf();
        save_odf();
        state.PauseTiming();
        bytes += bench_folder::read_and_remove(organ().output_text).size();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes);
    state.counters["lines"] = static_cast<double>(f.lines);
    if (messages_shown)
        state.SkipWithError("a message was shown");
}

// The two halves apart, to tell which one to look at when the ratio is off.
void BM_build_only(benchmark::State& state)
{
    folder();
    for (auto _ : state)
        build_odf();
}

void BM_save_only(benchmark::State& state)
{
    folder();
    build_odf();
    for (auto _ : state) {
        save_odf();
        state.PauseTiming();
        bench_folder::read_and_remove(organ().output_text);
        state.ResumeTiming();
    }
}

void BM_plain_write(benchmark::State& state)
{
    bench_folder& f = folder();
    const QByteArray path = QFile::encodeName(f.out + QStringLiteral("/plain.Organ"));
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const bool written = fd >= 0 && ::write(fd, f.bytes.constData(), static_cast<size_t>(f.bytes.size())) == f.bytes.size() &&
                             ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        state.PauseTiming();
        if (!written)
            state.SkipWithError("the plain write failed");
        bytes += bench_folder::read_and_remove(QFile::decodeName(path)).size();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes);
}

// Aggregates only, the largest repetition among them: the ratio takes the medians.
void repeated(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

BENCHMARK(BM_build_save)->Apply(repeated);
BENCHMARK(BM_build_only)->Apply(repeated);
BENCHMARK(BM_save_only)->Apply(repeated);
BENCHMARK(BM_plain_write)->Apply(repeated);

// Keeps the median real time of each benchmark for the ratio.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> median_ms;
    std::map<std::string, double> max_ms;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.aggregate_name == "median")
                median_ms[r.run_name.function_name] = r.GetAdjustedRealTime();
            else if (r.aggregate_name == "max")
                max_ms[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());  // a flag given later wins
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const char* const build_save = "BM_build_save";
    const char* const plain = "BM_plain_write";
    if (!reporter.median_ms.count(build_save) || !reporter.median_ms.count(plain))
        return 0;  // a filter left one out: no ratio to hold
    const double ratio = reporter.median_ms[build_save] / reporter.median_ms[plain];
    std::printf("build + save %.3f ms (max %.3f), plain durable write %.3f ms (max %.3f), "
                "ratio of medians %.2f (allowed %.1f), %lld lines\n",
                reporter.median_ms[build_save], reporter.max_ms[build_save], reporter.median_ms[plain],
                reporter.max_ms[plain], ratio, allowed_ratio, static_cast<long long>(folder().lines));
    return ratio <= allowed_ratio && messages_shown == 0 ? 0 : 1;
}
