// The start-up with a 10 MB stop list against the start-up with the demo list,
// side by side: each start runs in a process of its own (so nothing read by one
// start helps the next), from just before the process is started to the main
// window's showing. The 10 MB list runs in each line end, LF, CR and CR LF (its
// own lines as well as the padding around them), and once more with LF and
// dated a day ahead (a copy from a machine whose clock runs ahead). The kinds
// alternate; the medians are compared, and the run fails when any large list
// takes more than 1.5 times the demo.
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

// `text` with every line ending in `end`, whatever it ended in.
QByteArray with_line_ends(const QByteArray& text, const QByteArray& end)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype at = 0; at < text.size();) {
        qsizetype e = at;
        while (e < text.size() && text[e] != '\r' && text[e] != '\n')
            ++e;
        out += text.sliced(at, e - at);
        if (e == text.size())
            break;
        out += end;
        at = e + (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n' ? 2 : 1);
    }
    return out;
}

// The demo list with notes around its sections, as a stop list that grew with
// the years: comment lines and keys of a section nothing reads, half before its
// stops and half after them, every line ending in `end`.
QByteArray large_list(const QByteArray& demo, const QByteArray& end)
{
    QByteArray half;
    for (int i = 0; half.size() < large_list_bytes / 2; ++i) {
        if (i % 1000 == 0)
            half += "[notes" + QByteArray::number(i / 1000) + "]" + end;
        half += i % 2 ? "; relevage de " + QByteArray::number(1850 + i % 170) + " : jeux repris, tuyaux neufs en partie" + end
                      : "note" + QByteArray::number(i) + "=harmonisation reprise, mesures relevees sur place le jour " +
                            QByteArray::number(i % 365) + end;
    }
    return half + with_line_ends(demo, end) + half;
}

// One kind of start: the demo list as it ships, or its large form.
struct start_kind {
    const char* name;
    const char* line_end;  // of the large list; none: the demo list as it is
    bool dated_ahead;
    QString folder;
    std::vector<double> ms;
};

// A program folder with the demo settings and stop lists; the large kinds
// replace the default list by its large form.
bool lay_program_folder(const start_kind& kind)
{
    if (!write_file(kind.folder + "/talverne.ini", read_file(QStringLiteral(TALVERNE_DEMO_SETTINGS))))
        return false;
    const QDir lists(QStringLiteral(TALVERNE_DEMO_LISTS));
    for (const QString& name : lists.entryList({QStringLiteral("*.pipes")}, QDir::Files)) {
        QByteArray bytes = read_file(lists.filePath(name));
        if (kind.line_end && name == QLatin1String(default_list))
            bytes = large_list(bytes, kind.line_end);
        if (!write_file(kind.folder + "/listes/" + name, bytes))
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
    std::vector<start_kind> kinds = {
        {"demo list", nullptr, false, {}, {}},
        {"10 MB list, CR LF", "\r\n", false, {}, {}},
        {"10 MB list, LF", "\n", false, {}, {}},
        {"10 MB list, CR", "\r", false, {}, {}},
        {"10 MB list, LF, dated ahead", "\n", true, {}, {}},
    };
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        kinds[k].folder = scratch.filePath(QStringLiteral("kind%1").arg(k));
        if (!lay_program_folder(kinds[k]) || (kinds[k].dated_ahead && !date_lists_ahead(kinds[k].folder))) {
            std::fprintf(stderr, "cannot lay out the program folders in %s\n", qPrintable(scratch.path()));
            return 1;
        }
    }
    const QString self = QCoreApplication::applicationFilePath();
    for (const start_kind& kind : kinds)
        measure(self, kind.folder);  // warm the caches once
    for (int i = 1; i <= runs; ++i) {
        std::printf("run %d:", i);
        for (start_kind& kind : kinds) {
            kind.ms.push_back(measure(self, kind.folder));
            std::printf("%s %s %.1f ms", &kind == &kinds.front() ? "" : ",", kind.name, kind.ms.back());
            if (kind.ms.back() < 0)
                return 1;
        }
        std::printf("\n");
    }
    bool within = true;
    for (const start_kind& kind : kinds)
        std::printf("%s: median %.1f ms, max %.1f ms\n", kind.name, median(kind.ms),
                    *std::max_element(kind.ms.begin(), kind.ms.end()));
    for (std::size_t k = 1; k < kinds.size(); ++k) {
        const double ratio = median(kinds[k].ms) / median(kinds[0].ms);
        std::printf("%s: ratio of medians %.2f (allowed %.1f)\n", kinds[k].name, ratio, allowed_ratio);
        within = within && ratio <= allowed_ratio;
    }
    return within ? 0 : 1;
}
