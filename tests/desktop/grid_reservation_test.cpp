#include "generation/organ_description.h"
#include "support/fakes.h"
#include "windows/control_array.h"
#include "windows/layout_grid.h"
#include "windows/window_registry.h"

#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace talverne {
namespace {

// A right click with Ctrl held, made through the X server while the window
// manager keeps its own bindings (openbox takes Alt + mouse for itself): it must
// reach the grid and reserve the cell.
TEST(GridReservation, CtrlRightClickThroughTheWindowSystemReservesTheCell)
{
    destroy_windows();
    reset_organ();
    testing::install_message_recorder();
    LayoutGrid& grid = layout_grid();
    grid.show();
    grid.raise();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    const int c = 23;
    QPushButton* cell = array_member<QPushButton>(&grid, QStringLiteral("grid"), c);
    const QPoint at = cell->mapTo(&grid, cell->rect().center());
    // The pointer first leaves the cell: a synced move to where the pointer
    // already is waits for a motion that never comes.
    const QString window = QString::number(grid.winId());
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("0"),
                   QStringLiteral("0"), QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                   QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                   QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("3"),
                   QStringLiteral("keyup"), QStringLiteral("ctrl")});
    ASSERT_TRUE(xdotool.waitForStarted()) << "xdotool is needed";
    // The event loop runs while xdotool clicks; the wait ends at the reservation.
    const bool reserved =
        QTest::qWaitFor([&] { return organ().layout_cells[c].cell_marker == QLatin1String("R."); }, 10000);
    const bool finished = QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000);
    ASSERT_TRUE(finished);
    EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();

    EXPECT_TRUE(reserved);
    EXPECT_EQ(organ().layout_cells[c].cell_label, QStringLiteral("Reserved"));
    EXPECT_EQ(cell->text(), QStringLiteral("R."));
    EXPECT_TRUE(organ().placement.placement_pending);

    destroy_windows();
    testing::restore_services();
}

}  // namespace
}  // namespace talverne
