// Showing "Generals", the largest section group, on the largest organ against the
// same group on a small organ of about a hundred lines, side by side in one run,
// on the main window as the program shows it. Each showing follows a fresh build
// of its organ and is the menu's call plus the turns of the event loop until
// every list shown has painted, counted in the main thread's processor time (the
// platform may hold a paint back a few milliseconds; that wait is no work). Prints
// the median of each and their ratio, and fails when the largest organ's showing
// takes more than twice the small one's. "Labels" on the largest organ (one list
// of about a hundred lines) is printed beside them.

#include "largest_organ.h"
#include "unexpected_messages.h"

#include "generation/build_driver.h"
#include "generation/organ_description.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "windows/main_window.h"
#include "windows/section_viewer.h"
#include "windows/splash_picture.h"
#include "windows/window_registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace talverne;
using talverne::bench::counting_message_box;
using talverne::bench::messages_shown;

namespace {

constexpr double allowed_ratio = 2.0;
constexpr int rounds = 31;
constexpr int generals_group = 5;  // "Generals": the [ORGAN] lines and every general
constexpr int labels_group = 9;    // "Labels"

// Notes which lists have painted since the last look.
class paint_watch : public QObject {
public:
    std::vector<const QObject*> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back(watched);
        return QObject::eventFilter(watched, event);
    }
};

double thread_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::vector<QWidget*> shown_viewports(SectionViewer& viewer)
{
    std::vector<QWidget*> shown;
    for (int id = 0; id < buffer_count; ++id)
        if (QListView* l = viewer.list(static_cast<buffer_id>(id)); !l->isHidden())
            shown.push_back(l->viewport());
    return shown;
}

int lines_shown(int group)
{
    const section_menu_entry& e = section_menu_entries().at(static_cast<size_t>(group));
    int lines = 0;
    for (const auto& column : {e.first_column, e.second_column})
        if (column)
            lines += organ().buffer(*column).count();
    return lines;
}

// The largest organ cut down to one stop per division, no coupler, no
// divisional and one general.
void describe_small_organ(const QString& program_folder)
{
    bench::describe_largest_organ(program_folder);
    organ().main.generals_count = 1;
    for (division_settings& d : organ().divisions) {
        for (size_t i = 1; i < d.stop_slots.size(); ++i)
            d.stop_slots[i].stop_selected = false;
        d.selected_stop_count = 1;
        for (coupler_slot& c : d.coupler_slots)
            c.coupler_selected = false;
        d.coupler_count = 0;
        d.divisional_count = 0;
    }
}

struct timing {
    std::vector<double> ms;
    int lines = 0;
    double median()
    {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }
};

class showings {
public:
    explicit showings(SectionViewer& viewer) : viewer_(viewer)
    {
        for (int id = 0; id < buffer_count; ++id)
            viewer.list(static_cast<buffer_id>(id))->viewport()->installEventFilter(&watch_);
    }

    // A build, and the showing it ends with, done and painted before the clock starts.
    void build()
    {
        watch_.painted.clear();
        build_odf();
        until_painted(shown_viewports(viewer_));
    }

    void time(int group, timing& t)
    {
        watch_.painted.clear();
        const double start = thread_ms();
        viewer_.show_section_lists(group);
        until_painted(shown_viewports(viewer_));
        t.ms.push_back(thread_ms() - start);
        t.lines = lines_shown(group);
    }

private:
    void until_painted(const std::vector<QWidget*>& shown)
    {
        QElapsedTimer limit;
        limit.start();
        QTimer wake;  // so a wait for events always ends
        wake.start(100);
        QCoreApplication::processEvents();
        while (!all_painted(shown) && limit.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!all_painted(shown))
            std::fprintf(stderr, "a shown list was not painted\n");
    }

    bool all_painted(const std::vector<QWidget*>& shown) const
    {
        return std::all_of(shown.begin(), shown.end(), [this](const QWidget* v) {
            return std::find(watch_.painted.begin(), watch_.painted.end(), v) != watch_.painted.end();
        });
    }

    SectionViewer& viewer_;
    paint_watch watch_;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir program;
    set_program_folder(program.path());
    set_message_box_service(std::make_unique<counting_message_box>());

    MainWindow& main = main_window();
    main.show();
    main.splash()->hide();  // the start-up's picture would cover the lists
    QCoreApplication::processEvents();
    showings showing(main.section_viewer());

    timing large;
    timing small;
    timing labels;
    for (int i = -3; i < rounds; ++i) {  // three rounds to warm up: fonts, style, first layouts
        timing ignored;
        bench::describe_largest_organ(program.path());
        showing.build();
        showing.time(labels_group, i < 0 ? ignored : labels);
        showing.build();
        showing.time(generals_group, i < 0 ? ignored : large);
        describe_small_organ(program.path());
        showing.build();
        showing.time(generals_group, i < 0 ? ignored : small);
    }

    const double large_ms = large.median();
    const double small_ms = small.median();
    const double ratio = large_ms / small_ms;
    std::printf("\"Generals\" after a build, medians of %d: largest organ %d lines %.3f ms, small organ %d lines "
                "%.3f ms, ratio %.2f (allowed %.1f)\n",
                rounds, large.lines, large_ms, small.lines, small_ms, ratio, allowed_ratio);
    std::printf("\"Labels\" of the largest organ, %d lines in one list: %.3f ms\n", labels.lines, labels.median());
    return ratio <= allowed_ratio && messages_shown == 0 ? 0 : 1;
}
