// Showing the largest section group of the largest organ ("Generals") against a
// group of about a hundred lines, side by side in one run, on the main window as
// the program shows it. One showing is the menu's call plus the turn of the event
// loop that lays out and paints the lists. Prints the median of each and their
// ratio, and fails when the large group takes more than twice the small one.

#include "largest_organ.h"

#include "generation/build_driver.h"
#include "generation/organ_description.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "windows/main_window.h"
#include "windows/section_viewer.h"
#include "windows/splash_picture.h"
#include "windows/window_registry.h"

#include <QListWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace talverne;

namespace {

constexpr double allowed_ratio = 2.0;
constexpr int rounds = 41;
constexpr int large_group = 5;  // "Generals": the [ORGAN] lines and every general
constexpr int small_group = 9;  // "Labels"

int messages_shown = 0;
class counting_message_box : public message_box_service {
public:
    void show(const QString& text, const QString&, message_icon) override
    {
        if (messages_shown++ == 0)
            std::fprintf(stderr, "unexpected message: %s\n", text.toUtf8().constData());
    }
};

// Counts the paintings of the lists' viewports, so a showing that paints nothing
// is not taken for a fast one.
class paint_counter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

int lines_shown(int group)
{
    const section_menu_entry& e = section_menu_entries().at(static_cast<size_t>(group));
    int lines = 0;
    for (const auto& column : {e.first_column, e.second_column})
        if (column)
            lines += organ().buffer(*column).count();
    return lines;
}

struct timing {
    std::vector<double> ms;
    double median()
    {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }
};

double show_once(SectionViewer& viewer, int group, paint_counter& counter)
{
    const int before = counter.paints;
    QElapsedTimer clock;
    clock.start();
    viewer.show_section_lists(group);
    QCoreApplication::processEvents();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (counter.paints == before)
        std::fprintf(stderr, "group %d was not painted\n", group);
    return ms;
}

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
    bench::describe_largest_organ(program.path());
    build_odf();

    SectionViewer& viewer = main.section_viewer();
    paint_counter counter;
    for (int id = 0; id < buffer_count; ++id)
        viewer.list(static_cast<buffer_id>(id))->viewport()->installEventFilter(&counter);

    timing large;
    timing small;
    for (int i = 0; i < 3; ++i) {  // warm-up: fonts, style, first layouts
        show_once(viewer, small_group, counter);
        show_once(viewer, large_group, counter);
    }
    for (int i = 0; i < rounds; ++i) {
        small.ms.push_back(show_once(viewer, small_group, counter));
        large.ms.push_back(show_once(viewer, large_group, counter));
    }

    const double large_ms = large.median();
    const double small_ms = small.median();
    const double ratio = large_ms / small_ms;
    std::printf("\"%s\" %d lines %.3f ms, \"%s\" %d lines %.3f ms (medians of %d), ratio %.2f (allowed %.1f)\n",
                qPrintable(section_menu_entries()[large_group].caption), lines_shown(large_group), large_ms,
                qPrintable(section_menu_entries()[small_group].caption), lines_shown(small_group), small_ms, rounds,
                ratio, allowed_ratio);
    return ratio <= allowed_ratio && messages_shown == 0 ? 0 : 1;
}
