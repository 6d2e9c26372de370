// The program's end, run as a user runs it: after a stop's audition, or while a
// newly ticked coupler waits for a grid click, closing the main window or
// "Quitter" ends the process at once, cleanly, with no window left.

#include "desktop/desktop_process.h"
#include "generation/organ_description.h"
#include "windows/control_array.h"
#include "windows/division_window.h"
#include "windows/main_window.h"
#include "windows/window_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace talverne::desktop {

namespace {

// Where the controls stand in their windows' inner areas.
struct program_points {
    QPoint grand_orgue_box;  // Manual1_check of Main
    QPoint files_menu;       // "Fichiers"
    QPoint quit_entry;       // "Quitter", in the opened menu
    QPoint first_stop;       // Manual1_check(0) of Manual1
    QPoint first_coupler;    // coupler_Manual1(0)
};

// Measured on the same windows built here, never shown: the program lays them
// out alike on this display.
program_points measure_points()
{
    destroy_windows();
    reset_organ();
    program_points p;
    MainWindow& main = main_window();
    main.setAttribute(Qt::WA_DontShowOnScreen);
    main.show();
    QMenuBar* bar = main.menuBar();
    auto* files = main.findChild<QMenu*>(QStringLiteral("MNU_1"));
    auto* quit = main.findChild<QAction*>(QStringLiteral("MNU_QUIT"));
    const QRect files_place = bar->actionGeometry(files->menuAction());
    p.files_menu = bar->mapTo(&main, files_place.center());
    p.quit_entry = files->actionGeometry(quit).center();
    p.grand_orgue_box = point_in_window(*main.division_box(1));
    DivisionWindow& organ_window = division_window(1);
    p.first_stop = point_in_window(*array_member<QCheckBox>(&organ_window, QStringLiteral("Manual1_check"), 0),
                                   QPoint(40, -1));
    p.first_coupler = point_in_window(*array_member<QCheckBox>(&organ_window, QStringLiteral("coupler_Manual1"), 0));
    main.hide();
    destroy_windows();
    reset_organ();
    return p;
}

enum class before_end { audition, coupler_wait };
enum class end_by { close_box, quit_entry };

struct exit_case {
    const char* name;
    before_end before;
    end_by end;
};

const exit_case exit_cases[] = {
    {"AuditionThenCloseBox", before_end::audition, end_by::close_box},
    {"AuditionThenQuitter", before_end::audition, end_by::quit_entry},
    {"CouplerWaitThenCloseBox", before_end::coupler_wait, end_by::close_box},
};

void PrintTo(const exit_case& c, std::ostream* os) { *os << c.name; }

class ProgramExit : public ::testing::TestWithParam<exit_case> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(expect_desktop_session()); }
};

TEST_P(ProgramExit, EndsAtOnceWithStatusZeroAndNoWindowLeft)
{
    const exit_case& c = GetParam();
    const program_points at = measure_points();
    program_process program;
    const qint64 pid = program.pid();
    const QString main = program.wait_for_start_up();
    ASSERT_FALSE(main.isEmpty());

    click(main, at.grand_orgue_box);
    const QString organ_window = program.wait_for_window(QStringLiteral("G_Orgue"));
    ASSERT_FALSE(organ_window.isEmpty());
    // Its activation moves it to the screen's left edge; the clicks follow it there.
    ASSERT_TRUE(wait_until([&] { return frame_window_geometry(organ_window).x() == 0; }))
        << "the Grand Orgue window never reached the left edge";

    if (c.before == before_end::audition) {
        mouse_down(organ_window, at.first_stop, 3);
        const bool sounded = wait_until([&] { return plays_sound(pid); });
        mouse_up(3);
        ASSERT_TRUE(sounded) << "the audition sent no sound to the sink; the program said: "
                             << qPrintable(program.error_output());
    } else {
        click(organ_window, at.first_coupler);
        // The grid shows when the wait begins.
        ASSERT_FALSE(program.wait_for_window(QStringLiteral("GRID")).isEmpty());
    }

    activate(main);
    QElapsedTimer since_end;
    if (c.end == end_by::close_box) {
        since_end.start();
        key(QStringLiteral("alt+F4"));  // the window manager's close, as the frame's close box
    } else {
        click(main, at.files_menu);
        const QString menu = program.wait_for_popup();
        ASSERT_FALSE(menu.isEmpty());
        since_end.start();
        click(menu, at.quit_entry);
    }

    ASSERT_TRUE(program.wait_ended(2.0)) << "still running 2 s after the end was asked for";
    EXPECT_LE(since_end.elapsed(), 2000);
    EXPECT_EQ(program.exit_status(), QProcess::NormalExit)
        << "the program crashed; it said: " << qPrintable(program.error_output());
    EXPECT_EQ(program.exit_code(), 0) << qPrintable(program.error_output());
    EXPECT_TRUE(visible_windows_of(pid).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Desktop, ProgramExit, ::testing::ValuesIn(exit_cases),
                         [](const ::testing::TestParamInfo<exit_case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

}  // namespace talverne::desktop
