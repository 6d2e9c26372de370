// How soon an audition is heard: the time from the sound service's play call (what
// a right press on a stop calls) to the first samples handed to the audio system,
// for a 16 MB 24-bit stereo sample against a 100 KB 16-bit mono one, taken in
// turns. Also the time the play call holds the window. Fails when the large
// sample's median time is more than twice the small one's.
//
// The moment the samples reach the audio system is caught where it receives them:
// this program defines pa_stream_write, which the PulseAudio client library would
// otherwise provide to Qt Multimedia, notes the time and hands the call on. So it
// needs a PulseAudio server; bench/audition_start.sh starts one with a null sink.
//
//   bench_audition_start [runs]

#include "platform/sound.h"
#include "support/wav_bytes.h"
#include "windows/qt_sound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <dlfcn.h>
#include <vector>

namespace {

constexpr double allowed_ratio = 2.0;
constexpr int no_output_exit = 2;

std::int64_t now_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<std::int64_t> first_write_ns{0};

}  // namespace

// The audio system's entry point for samples, in place of the client library's.
extern "C" int pa_stream_write(void* stream, const void* data, std::size_t bytes, void (*free_cb)(void*),
                               std::int64_t offset, int seek)
{
    using write_fn = int (*)(void*, const void*, std::size_t, void (*)(void*), std::int64_t, int);
    static const auto real = [] {
        void* library = dlopen("libpulse.so.0", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<write_fn>(dlsym(library, "pa_stream_write")) : nullptr;
    }();
    if (bytes > 0) {
        std::int64_t none = 0;
        first_write_ns.compare_exchange_strong(none, now_ns());
    }
    return real ? real(stream, data, bytes, free_cb, offset, seek) : -1;
}

namespace {

using namespace talverne::testing;

struct sample_file {
    const char* name;
    QString path;
    std::vector<double> first_buffer_ms;
    std::vector<double> held_ms;  // how long the play call kept the window busy
};

// A sample as sample sets carry them: text and loop chunks around the sound.
QString write_sample(const QTemporaryDir& dir, const char* name, quint16 channels, quint32 rate, quint16 bits,
                     qsizetype data_bytes)
{
    const qsizetype frames = data_bytes / (channels * bits / 8);
    const QByteArray wav = riff(chunk("fmt ", fmt_body(1, channels, rate, bits)) +
                                chunk("LIST", QByteArray("INFOISFT\x06\0\0\0bench\0", 18)) +
                                chunk("data", sine_samples(frames, channels, bits, 440.0 / rate)) +
                                chunk("smpl", QByteArray(60, '\0')));
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(wav) != wav.size())
        return {};
    return path;
}

// Runs the event loop for the given time, or until the first samples are written.
bool serve_events_until_written(int limit_ms)
{
    QTimer tick;  // wakes the loop when the write happens on the audio system's own thread
    tick.start(1);
    QElapsedTimer waited;
    waited.start();
    while (first_write_ns.load() == 0 && waited.elapsed() < limit_ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return first_write_ns.load() != 0;
}

void serve_events_for(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

bool audition(sample_file& sample)
{
    first_write_ns = 0;
    const std::int64_t start = now_ns();
    talverne::sound().play_async(sample.path);
    const std::int64_t returned = now_ns();
    const bool written = serve_events_until_written(5000);
    if (written) {
        sample.first_buffer_ms.push_back(double(first_write_ns.load() - start) / 1e6);
        sample.held_ms.push_back(double(returned - start) / 1e6);
    }
    talverne::sound().stop();
    serve_events_for(30);  // let the audio system settle before the next one
    return written;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double largest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void print_times(const char* what, const sample_file& s)
{
    std::printf("%-34s first buffer median %7.2f ms max %7.2f ms; play call median %7.2f ms max %7.2f ms\n", what,
                median(s.first_buffer_ms), largest(s.first_buffer_ms), median(s.held_ms), largest(s.held_ms));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    QTemporaryDir dir;
    sample_file small{"small-16bit-mono.wav", write_sample(dir, "small-16bit-mono.wav", 1, 44100, 16, 100 * 1000)};
    sample_file large{"large-24bit-stereo.wav",
                      write_sample(dir, "large-24bit-stereo.wav", 2, 48000, 24, 16 * 1024 * 1024 / 6 * 6)};
    if (small.path.isEmpty() || large.path.isEmpty()) {
        std::fprintf(stderr, "cannot write the samples in %s\n", qPrintable(dir.path()));
        return 1;
    }
    talverne::install_qt_sound();

    // The first audition loads the player and opens the audio system: not counted.
    if (!audition(small) || !audition(large)) {
        std::fprintf(stderr, "no samples reached an audio output: run bench/audition_start.sh, which starts a "
                             "PulseAudio null sink\n");
        return no_output_exit;
    }
    small = {small.name, small.path, {}, {}};
    large = {large.name, large.path, {}, {}};

    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run) {
        // Alternate which goes first, so neither always follows the other.
        const bool ok = run % 2 ? audition(large) && audition(small) : audition(small) && audition(large);
        if (!ok) {
            std::fprintf(stderr, "run %d: no samples reached the audio output\n", run + 1);
            return 1;
        }
        ratios.push_back(large.first_buffer_ms.back() / small.first_buffer_ms.back());
        std::printf("run %2d: 100 KB 16-bit mono %7.2f ms, 16 MB 24-bit stereo %7.2f ms, ratio %.2f\n", run + 1,
                    small.first_buffer_ms.back(), large.first_buffer_ms.back(), ratios.back());
    }
    talverne::set_sound_service(nullptr);

    print_times("100 KB 16-bit mono:", small);
    print_times("16 MB 24-bit stereo:", large);
    const double ratio = median(large.first_buffer_ms) / median(small.first_buffer_ms);
    std::printf("ratio of the medians %.2f; per run: median %.2f, max %.2f (allowed %.1f), %d runs\n", ratio,
                median(ratios), largest(ratios), allowed_ratio, runs);
    return ratio <= allowed_ratio ? 0 : 1;
}
