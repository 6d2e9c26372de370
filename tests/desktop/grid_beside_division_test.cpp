// The layout grid stands beside a division window where the window ends up: a
// manual window shown again moves itself to the screen's left edge when it
// becomes active, and the grid goes beside it there, not where it stood before.

#include "desktop/desktop_process.h"
#include "generation/organ_description.h"
#include "support/fakes.h"
#include "windows/control_array.h"
#include "windows/division_window.h"
#include "windows/layout_grid.h"
#include "windows/main_window.h"
#include "windows/splash_picture.h"
#include "windows/window_registry.h"

#include <QCheckBox>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace talverne::desktop {

namespace {

class GridBesideDivision : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function returns only from that function; the macro
        // makes SetUp return too, so nothing below runs when the session check fails.
        ASSERT_NO_FATAL_FAILURE(expect_desktop_session());
        destroy_windows();
        reset_organ();
        testing::install_message_recorder();
        testing::install_sound_recorder();
    }
    void TearDown() override
    {
        // The windows go while the message and sound recorders are still installed; the services
        // are restored only afterwards.
        destroy_windows();
        testing::restore_services();
    }

    static QString id_of(QWidget& w) { return QString::number(w.winId()); }
};

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

TEST_F(GridBesideDivision, ManualWindowDraggedThenShownAgainHasTheGridBesideItAtTheLeftEdge)
{
    MainWindow& main = main_window();
    main.show();
    main.splash()->hide();
    ASSERT_TRUE(wait_until([&] { return main.windowHandle()->isExposed(); }));
    const QPoint box = point_in_window(*main.division_box(1));
    click(id_of(main), box);

    DivisionWindow& organ_window = division_window(1);
    // The frame's size differs from the widget's own only once the window manager has added its
    // title bar and borders. Without that last test the wait could end on a window that is visible
    // at x 0 but not yet framed, and the title bar point computed from it would be wrong.
    const auto framed_at_left = [&] {
        const QRect f = organ_window.frameGeometry();
        return organ_window.isVisible() && f.x() == 0 && f.size() != organ_window.size();
    };
    ASSERT_TRUE(wait_until(framed_at_left)) << "the Grand Orgue window was not shown, framed, at the left edge";

    // The user drags it 300 pixels to the right by its title bar.
    const QRect before = organ_window.frameGeometry();
    // Halfway across the frame, and halfway down the strip between the frame's top and the inner
    // area's top: with the frame at y 0 and the inner area at y 24, the press lands at y 12, on
    // the title bar.
    const QPoint title(before.x() + before.width() / 2, before.y() + (organ_window.geometry().y() - before.y()) / 2);
    drag(title, title + QPoint(300, 0));
    // The window starts at x 0, so 250 allows the 300 pixel drag to fall 50 short. It also makes
    // framed_at_left false again, so its second use below can only succeed after a new move.
    ASSERT_TRUE(wait_until([&] { return organ_window.frameGeometry().x() >= 250; }))
        << "the drag did not move the window: " << text(organ_window.frameGeometry());

    auto* valider = organ_window.findChild<QPushButton*>(QStringLiteral("Cde_Valide"));
    click(id_of(organ_window), point_in_window(*valider, QPoint(valider->width() / 2, -1)));
    ASSERT_TRUE(wait_until([&] { return organ_window.isHidden(); })) << "\"Valider\" did not hide the window";

    click(id_of(main), box);
    ASSERT_TRUE(wait_until(framed_at_left)) << "shown again, the window did not go back to the left edge: "
                                            << text(organ_window.frameGeometry());
    const auto beside = [&] {
        const QRect f = organ_window.frameGeometry();
        return QPoint(f.x() + f.width(), f.y());
    };
    // The result is dropped on purpose: after a timeout the two expectations still run and print
    // where the window stands. The target is computed afresh at each poll, so a window that is
    // still moving is followed.
    wait_until([&] { return layout_grid().pos() == beside(); });
    EXPECT_EQ(layout_grid().pos().x(), beside().x()) << "window " << text(organ_window.frameGeometry());
    EXPECT_EQ(layout_grid().pos().y(), beside().y()) << "window " << text(organ_window.frameGeometry());
}

}  // namespace

}  // namespace talverne::desktop
