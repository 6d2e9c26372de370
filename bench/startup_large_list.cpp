// The start-up with a 10 MB stop list against the start-up with the demo list,
// side by side: each start runs in a process of its own (so nothing read by one
// start helps the next), from just before the process is started to the main
// window's showing. The 10 MB list runs twice: as written, and dated a day
// ahead (a copy from a machine whose clock runs ahead). The kinds alternate; the
// medians are compared, and the run fails when either large list takes more
// than 1.5 times the demo.
//
//   bench_startup_large_list [runs]    # 10 runs of each by default

#include "windows/main_window.h"
#include "windows/start_up.h"
#include "windows/window_registry.h"
#include "platform/paths.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

constexpr double allowed_ratio = 1.5;
constexpr qsizetype large_list_bytes = 10 * 1024 * 1024;
const char* const default_list = "sainte-cecile.pipes";  // list1, the default of the demo settings

long long monotonic_ns()
{
    timespec t {};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// Child: prints the monotonic clock when the main window is shown, and ends.
class shown_reporter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            std::printf("%lld\n", monotonic_ns());
            std::fflush(stdout);
            std::_Exit(0);
        }
        return QObject::eventFilter(watched, event);
    }
};

int start_once(int argc, char** argv, const QString& folder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    talverne::set_program_folder(folder);
    shown_reporter reporter;
    talverne::main_window().installEventFilter(&reporter);
    talverne::install_window_services();
    talverne::start_up();
    std::fprintf(stderr, "the main window was never shown\n");
    return 1;
}

QByteArray read_file(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write_file(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The demo list with notes around its sections, as a stop list that grew with
// the years: comment lines and keys of a section nothing reads, half before its
// stops and half after them.
QByteArray large_list(const QByteArray& demo)
{
    QByteArray half;
    for (int i = 0; half.size() < large_list_bytes / 2; ++i) {
        if (i % 1000 == 0)
            half += "[notes" + QByteArray::number(i / 1000) + "]\r\n";
        half += i % 2 ? "; relevage de " + QByteArray::number(1850 + i % 170) + " : jeux repris, tuyaux neufs en partie\r\n"
                      : "note" + QByteArray::number(i) + "=harmonisation reprise, mesures relevees sur place le jour " +
                            QByteArray::number(i % 365) + "\r\n";
    }
    return half + demo + half;
}

// A program folder with the demo settings and stop lists; `grown` replaces the
// default list by its large form.
bool lay_program_folder(const QString& folder, bool grown)
{
    if (!write_file(folder + "/talverne.ini", read_file(QStringLiteral(TALVERNE_DEMO_SETTINGS))))
        return false;
    const QDir lists(QStringLiteral(TALVERNE_DEMO_LISTS));
    for (const QString& name : lists.entryList({QStringLiteral("*.pipes")}, QDir::Files)) {
        QByteArray bytes = read_file(lists.filePath(name));
        if (grown && name == QLatin1String(default_list))
            bytes = large_list(bytes);
        if (!write_file(folder + "/listes/" + name, bytes))
            return false;
    }
    return true;
}

// Dates the folder's stop lists a day ahead of the clock.
bool date_lists_ahead(const QString& folder)
{
    const timespec ahead[2] = {{std::time(nullptr) + 86400, 0}, {std::time(nullptr) + 86400, 0}};
    const QDir lists(folder + QStringLiteral("/listes"));
    for (const QString& name : lists.entryList(QDir::Files))
        if (::utimensat(AT_FDCWD, QFile::encodeName(lists.filePath(name)).constData(), ahead, 0) != 0)
            return false;
    return true;
}

// Milliseconds from starting a child to its main window shown, or below 0.
double measure(const QString& self, const QString& folder)
{
    QProcess child;
    const long long start = monotonic_ns();
    child.start(self, {QStringLiteral("--once"), folder});
    if (!child.waitForFinished(60'000) || child.exitCode() != 0) {
        std::fprintf(stderr, "start in %s failed: %s\n", qPrintable(folder), child.readAllStandardError().constData());
        return -1;
    }
    const long long shown = child.readAllStandardOutput().trimmed().toLongLong();
    return (shown - start) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--once")
        return start_once(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QTemporaryDir scratch;
    const QString demo = scratch.filePath(QStringLiteral("demo"));
    const QString large = scratch.filePath(QStringLiteral("large"));
    const QString ahead = scratch.filePath(QStringLiteral("ahead"));
    if (!lay_program_folder(demo, false) || !lay_program_folder(large, true) || !lay_program_folder(ahead, true) ||
        !date_lists_ahead(ahead)) {
        std::fprintf(stderr, "cannot lay out the program folders in %s\n", qPrintable(scratch.path()));
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();
    const QString folders[3] = {demo, large, ahead};
    const char* const names[3] = {"demo list", "10 MB list", "10 MB list dated ahead"};
    for (const QString& folder : folders)
        measure(self, folder);  // warm the caches once
    std::vector<double> ms[3];
    for (int i = 1; i <= runs; ++i) {
        std::printf("run %d:", i);
        for (int k = 0; k < 3; ++k) {
            ms[k].push_back(measure(self, folders[k]));
            std::printf("%s %s %.1f ms", k ? "," : "", names[k], ms[k].back());
            if (ms[k].back() < 0)
                return 1;
        }
        std::printf("\n");
    }
    bool within = true;
    for (int k = 0; k < 3; ++k)
        std::printf("%s: median %.1f ms, max %.1f ms\n", names[k], median(ms[k]),
                    *std::max_element(ms[k].begin(), ms[k].end()));
    for (int k = 1; k < 3; ++k) {
        const double ratio = median(ms[k]) / median(ms[0]);
        std::printf("%s: ratio of medians %.2f (allowed %.1f)\n", names[k], ratio, allowed_ratio);
        within = within && ratio <= allowed_ratio;
    }
    return within ? 0 : 1;
}
