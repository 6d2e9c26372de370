// How soon an audition is heard: the time from the sound service's play call (what
// a right press on a stop calls) to the first samples handed to the audio system,
// for a 16 MB 24-bit stereo sample against a 100 KB 16-bit mono one, taken in
// turns. Also the time the play call holds the window, and the time from the stop
// call (a release) to the end of the audio stream. Fails when the large sample's
// median time to the first samples is more than twice the small one's.
//
// The audio system's side is caught where it is called: this program defines
// pa_stream_write and pa_stream_disconnect, which the PulseAudio client library
// would otherwise provide to Qt Multimedia, notes the time and hands the call on.
// So it needs a PulseAudio server; bench/audition_start.sh starts one with a null
// sink.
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
std::atomic<std::int64_t> disconnect_ns{0};

// The client library's function of that name, which this program's stands in for.
template <typename F>
F real_function(const char* name)
{
    void* library = dlopen("libpulse.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

void note_first(std::atomic<std::int64_t>& when)
{
    std::int64_t none = 0;
    when.compare_exchange_strong(none, now_ns());
}

}  // namespace

extern "C" int pa_stream_write(void* stream, const void* data, std::size_t bytes, void (*free_cb)(void*),
                               std::int64_t offset, int seek)
{
    using write_fn = int (*)(void*, const void*, std::size_t, void (*)(void*), std::int64_t, int);
    static const auto real = real_function<write_fn>("pa_stream_write");
    if (bytes > 0)
        note_first(first_write_ns);
    return real ? real(stream, data, bytes, free_cb, offset, seek) : -1;
}

extern "C" int pa_stream_disconnect(void* stream)
{
    static const auto real = real_function<int (*)(void*)>("pa_stream_disconnect");
    note_first(disconnect_ns);
    return real ? real(stream) : -1;
}

namespace {

using namespace talverne::testing;

struct sample_file {
    QString path;
    std::vector<double> first_buffer_ms;
    std::vector<double> held_ms;  // how long the play call kept the window busy
    std::vector<double> stop_ms;  // from the stop call to the stream's end

    void forget_times() { first_buffer_ms.clear(), held_ms.clear(), stop_ms.clear(); }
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

// Runs the event loop until the moment is noted, or for the given time at most.
bool serve_events_until(const std::atomic<std::int64_t>& noted, int limit_ms)
{
    QTimer tick;  // wakes the loop when the call comes on the audio system's own thread
    tick.start(1);
    QElapsedTimer waited;
    waited.start();
    while (noted.load() == 0 && waited.elapsed() < limit_ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return noted.load() != 0;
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
    const bool written = serve_events_until(first_write_ns, 5000);
    serve_events_for(20);  // a short press
    disconnect_ns = 0;
    const std::int64_t stop = now_ns();
    talverne::sound().stop();
    // A stream still open after the limit counts as the limit.
    const std::int64_t ended = serve_events_until(disconnect_ns, 500) ? disconnect_ns.load() : now_ns();
    serve_events_for(30);  // the audio system settles before the next one
    if (written) {
        sample.first_buffer_ms.push_back(double(first_write_ns.load() - start) / 1e6);
        sample.held_ms.push_back(double(returned - start) / 1e6);
        sample.stop_ms.push_back(double(ended - stop) / 1e6);
    }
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
    std::printf("%-21s median / max: first samples %6.2f / %6.2f ms, play call %6.2f / %6.2f ms, stop to stream "
                "end %5.2f / %5.2f ms\n",
                what, median(s.first_buffer_ms), largest(s.first_buffer_ms), median(s.held_ms), largest(s.held_ms),
                median(s.stop_ms), largest(s.stop_ms));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    QTemporaryDir dir;
    sample_file small, large;
    small.path = write_sample(dir, "small-16bit-mono.wav", 1, 44100, 16, 100 * 1000);
    large.path = write_sample(dir, "large-24bit-stereo.wav", 2, 48000, 24, 16 * 1024 * 1024 / 6 * 6);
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
    small.forget_times();
    large.forget_times();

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
