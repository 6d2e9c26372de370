// The real message box: wide enough for the window manager to show its whole
// title beside the frame's buttons, whatever its text.

#include "support/test_name.h"
#include "windows/message_box_title.h"
#include "windows/qt_services.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace talverne {
namespace {

struct box_case {
    const char* name;
    QString text;
    QString title;
    message_icon icon;
};

struct shown_box {
    bool found = false;
    int width = 0;
    QString title;
    QString text;
};

// Shows the box through the service as the program does, and answers it once
// it is up.
shown_box show_through_service(const box_case& c)
{
    shown_box shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {  // never left waiting: any box is answered
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                    b->accept();
            return;
        }
        shown = {true, box->width(), box->windowTitle(), box->text()};
        box->accept();
    });
    make_qt_message_box()->show(c.text, c.title, c.icon);
    return shown;
}

class QtMessageBox : public ::testing::TestWithParam<box_case> {};

TEST_P(QtMessageBox, HoldsItsWholeTitleBesideTheFrameButtons)
{
    const box_case& c = GetParam();
    const shown_box shown = show_through_service(c);
    ASSERT_TRUE(shown.found) << "no modal message box was shown";
    EXPECT_EQ(shown.title, c.title);
    EXPECT_EQ(shown.text, c.text);
    const QFont font = message_box_title_font();
    const int title_width = QFontMetrics(font).horizontalAdvance(c.title);
    EXPECT_GE(shown.width, title_width + title_bar_buttons_margin(font))
        << "title " << title_width << " px in " << font.toString().toStdString() << ", frame buttons "
        << title_bar_buttons_margin(font) << " px";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, QtMessageBox,
    ::testing::Values(
        // The open dialog's box: the stop list's name under the application title.
        box_case{"open dialog", QStringLiteral("a.pipes"), QStringLiteral("TALVERNE"), message_icon::none},
        box_case{"short text long title", QStringLiteral("OK"), QStringLiteral("TALVERNE pour orgue virtuel Vespiral"),
                 message_icon::none},
        box_case{"long text", QStringLiteral("La liste que vous avez choisie n'existe pas ou est corrompue"),
                 QStringLiteral("TALVERNE"), message_icon::none},
        box_case{"save failure", QStringLiteral("Disque plein"), QStringLiteral("Fausse manoeuvre"),
                 message_icon::exclamation}),
    [](const auto& info) { return testing::test_name(info.param.name); });

// A bold face is what most window managers draw titles in, and the widest of a
// family: a title measured so is never narrower than in the regular face.
TEST(QtMessageBoxTitleFont, IsTheTitleBarFaceInBold)
{
    const QFont bar = QApplication::font("QMdiSubWindowTitleBar");
    const QFont font = message_box_title_font();
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.family(), bar.family());
    EXPECT_EQ(font.pointSizeF(), bar.pointSizeF());
}

}  // namespace
}  // namespace talverne
