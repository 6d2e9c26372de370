#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

// The desktop set runs on the real display that scripts/test.sh starts (Xvfb, a
// window manager and a sound sink), on Qt's xcb platform. Listing the tests, as
// the build's test discovery does, needs no display.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "the desktop set needs an X display and DISPLAY is unset: "
                             "run it through scripts/desktop-session.sh\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
