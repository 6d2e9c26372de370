// The open dialog's message box as the window manager frames it: its title bar
// shows the whole title "TALVERNE", pixel for pixel as a wide window's title bar
// shows it, and not cut short with an ellipsis.

#include "desktop/desktop_process.h"
#include "generation/organ_description.h"
#include "support/fakes.h"
#include "windows/main_window.h"
#include "windows/qt_services.h"
#include "windows/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace talverne::desktop {
namespace {

const QString title = QStringLiteral("TALVERNE");

// The frame's title bar of `window` as the screen shows it: the frame's whole
// width, from its top to the window's inner area.
QImage title_bar(const QString& window)
{
    const QRect frame = frame_window_geometry(window);
    const QRect inner = inner_geometry(window);
    if (frame.isEmpty() || inner.isEmpty() || inner.top() <= frame.top())
        return {};
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), inner.top() - frame.top())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The title bar once the window manager has framed `widget` and drawn it as
// the active window: two looks in a row the same.
QImage drawn_title_bar(const QWidget& widget)
{
    const QString window = QString::number(widget.winId());
    QImage last;
    QImage now;
    wait_until([&] {
        last = now;
        now = frame_extents(window) ? title_bar(window) : QImage();
        return widget.isActiveWindow() && !now.isNull() && now == last;
    });
    return now;
}

// The title's ink in a title bar wide enough to show it whole: the run of
// columns nearest the middle whose pixels differ from their row's background
// (its most common colour), letters a few pixels apart counting as one run.
QImage title_ink(const QImage& bar)
{
    std::vector<bool> ink(bar.width(), false);
    for (int y = 0; y < bar.height(); ++y) {
        QHash<QRgb, int> count;
        for (int x = 0; x < bar.width(); ++x)
            ++count[bar.pixel(x, y)];
        QRgb background = 0;
        int most = 0;
        for (auto it = count.cbegin(); it != count.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                background = it.key();
            }
        }
        for (int x = 0; x < bar.width(); ++x)
            ink[x] = ink[x] || bar.pixel(x, y) != background;
    }
    struct run {
        int from, to;
    };
    std::vector<run> runs;
    for (int x = 0; x < bar.width(); ++x) {
        if (!ink[x])
            continue;
        if (!runs.empty() && x - runs.back().to <= 5)
            runs.back().to = x;
        else
            runs.push_back({x, x});
    }
    const auto off_middle = [&](const run& r) { return std::abs(r.from + r.to - bar.width()); };
    const run* nearest = nullptr;
    for (const run& r : runs)
        if (!nearest || off_middle(r) < off_middle(*nearest))
            nearest = &r;
    return nearest ? bar.copy(nearest->from, 0, nearest->to - nearest->from + 1, bar.height()) : QImage();
}

// Whether `bar` shows `ink` somewhere along it, pixel for pixel.
bool shows(const QImage& bar, const QImage& ink)
{
    if (ink.isNull() || bar.height() != ink.height())
        return false;
    for (int x = 0; x + ink.width() <= bar.width(); ++x)
        if (bar.copy(x, 0, ink.width(), ink.height()) == ink)
            return true;
    return false;
}

// How the window manager draws `title` when nothing cuts it: on an active
// window 600 pixels wide.
QImage whole_title_ink()
{
    QWidget wide;
    wide.setWindowTitle(title);
    wide.resize(600, 80);
    wide.show();
    if (!QTest::qWaitForWindowExposed(&wide))
        return {};
    wide.activateWindow();
    return title_ink(drawn_title_bar(wide));
}

struct seen_box {
    bool shown = false;
    QString name;
    QString text;
    int inner_width = 0;
    int frame_width = 0;
    QImage bar;
};

// Looks at the modal message box once the window manager has drawn it, then
// answers it; any box is answered, so the showing never waits on the test.
void look_at_box_and_answer(seen_box& seen)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box) {
        const QString window = QString::number(box->winId());
        seen.shown = true;
        seen.bar = drawn_title_bar(*box);
        seen.name = window_name(window);
        seen.text = box->text();
        seen.inner_width = inner_geometry(window).width();
        seen.frame_width = frame_window_geometry(window).width();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
            b->accept();
}

TEST(MessageBoxTitle, OpenDialogsBoxShowsTheWholeApplicationTitle)
{
    ASSERT_NO_FATAL_FAILURE(expect_desktop_session());
    const QImage whole = whole_title_ink();
    ASSERT_GE(whole.width(), 20) << "the window manager drew no title on a wide window";

    destroy_windows();
    reset_organ();
    testing::dialog_answer& dialog = testing::install_dialog_answer();
    set_message_box_service(make_qt_message_box());
    MainWindow& main = main_window();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    // The open dialog answers with a short name: the box's text is short, its
    // width set by its title.
    dialog.next = QStringLiteral("a.pipes");
    seen_box seen;
    QTimer::singleShot(0, [&] { look_at_box_and_answer(seen); });
    main.findChild<QAction*>(QStringLiteral("open_pipe_list"))->trigger();

    ASSERT_TRUE(seen.shown) << "the open dialog showed no message box";
    EXPECT_EQ(seen.name, title);
    EXPECT_EQ(seen.text, QStringLiteral("a.pipes"));
    const bool whole_title = shows(seen.bar, whole);
    if (!whole_title) {
        seen.bar.save(QStringLiteral("message_box_title_bar.png"));
        whole.save(QStringLiteral("message_box_whole_title.png"));
    }
    EXPECT_TRUE(whole_title) << "the box's title bar (" << seen.frame_width << " px frame, " << seen.inner_width
                             << " px inner) does not show the whole \"TALVERNE\" (" << whole.width()
                             << " px of ink); its look and the whole title's are saved as message_box_title_bar.png "
                                "and message_box_whole_title.png";

    destroy_windows();
    testing::restore_services();
}

}  // namespace
}  // namespace talverne::desktop
