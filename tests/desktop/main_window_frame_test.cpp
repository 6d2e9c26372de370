// The main window as the window manager frames it: the start-up gives its outer
// frame, not its inner area, the size 1066 x 800 at the screen's corner.

#include "desktop/desktop_process.h"

#include <gtest/gtest.h>

namespace talverne::desktop {

namespace {

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

TEST(MainWindowFrame, OuterFrameIs1066By800AtTheCornerOnceTheFrameIsKnown)
{
    ASSERT_NO_FATAL_FAILURE(expect_desktop_session());
    program_process program;
    const QString main = program.wait_for_window(QStringLiteral("TALVERNE pour orgue virtuel Vespiral"));
    ASSERT_FALSE(main.isEmpty());
    std::optional<QMargins> extents;
    ASSERT_TRUE(wait_until([&] { return (extents = frame_extents(main)).has_value(); }))
        << "the window manager never reported the frame (_NET_FRAME_EXTENTS)";
    ASSERT_FALSE(extents->isNull()) << "the window manager drew no frame";

    const QRect wanted(0, 0, 1066, 800);
    QRect outer;
    QRect frame;
    wait_until([&] {
        outer = inner_geometry(main).marginsAdded(*frame_extents(main));
        frame = frame_window_geometry(main);
        return outer == wanted && frame == wanted;
    });
    EXPECT_EQ(text(outer), text(wanted)) << "inner area and _NET_FRAME_EXTENTS";
    EXPECT_EQ(text(frame), text(wanted)) << "the window manager's frame window";
}

}  // namespace

}  // namespace talverne::desktop
