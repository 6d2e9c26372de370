// Build plus save of the largest organ, against a plain buffered write of the
// same bytes into the same folder. Prints both and their ratio, and fails when
// build plus save takes more than twice the plain write.

#include "largest_organ.h"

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

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace talverne;

namespace {

constexpr double allowed_ratio = 2.0;

// A message during the run means the organ is not what it should be.
int messages_shown = 0;
class counting_message_box : public message_box_service {
public:
    void show(const QString& text, const QString&, message_icon) override
    {
        if (messages_shown++ == 0)
            std::fprintf(stderr, "unexpected message: %s\n", text.toUtf8().constData());
    }
};

struct bench_folder {
    QTemporaryDir program;
    QString out;
    std::vector<std::string> lines;  // the saved file's lines, each with its CR LF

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
        const QByteArray bytes = read_and_remove(organ().output_text);
        for (qsizetype at = 0; at < bytes.size();) {
            const qsizetype end = bytes.indexOf("\r\n", at) + 2;
            lines.emplace_back(bytes.constData() + at, static_cast<std::size_t>(end - at));
            at = end;
        }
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
    state.counters["lines"] = static_cast<double>(f.lines.size());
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
        std::FILE* file = std::fopen(path.constData(), "wb");
        for (const std::string& line : f.lines)
            std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
        state.PauseTiming();
        bytes += bench_folder::read_and_remove(QFile::decodeName(path)).size();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes);
}

BENCHMARK(BM_build_save)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_build_only)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_save_only)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_plain_write)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps the median real time of each benchmark for the ratio.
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
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto build_save = reporter.median_ms.find("BM_build_save");
    const auto plain = reporter.median_ms.find("BM_plain_write");
    if (build_save == reporter.median_ms.end() || plain == reporter.median_ms.end())
        return 0;  // a filter left one out: no ratio to hold
    const double ratio = build_save->second / plain->second;
    std::printf("build + save %.3f ms, plain write %.3f ms, ratio %.2f (allowed %.1f), %zu lines\n",
                build_save->second, plain->second, ratio, allowed_ratio, folder().lines.size());
    return ratio <= allowed_ratio && messages_shown == 0 ? 0 : 1;
}
