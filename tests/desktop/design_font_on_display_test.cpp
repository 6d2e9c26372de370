#include "generation/organ_description.h"
#include "support/fakes.h"
#include "windows/console_chooser.h"
#include "windows/cut_text.h"
#include "windows/design_font.h"
#include "windows/division_window.h"
#include "windows/layout_grid.h"
#include "windows/main_window.h"
#include "windows/window_registry.h"

#include <QFontInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace talverne {
namespace {

// The window system may bring its own font settings: the windows still set
// their texts in the face and size the offscreen tests measure, and shown on
// the display no fixed text is cut.
TEST(DesignFontOnTheDisplay, SameFaceAndNoCutTextOnTheRealDisplay)
{
    destroy_windows();
    reset_organ();
    testing::install_message_recorder();
    const QFontInfo face(design_font(8.25, true));
    EXPECT_EQ(face.family(), "Liberation Sans");
    EXPECT_EQ(face.pixelSize(), 11);

    QWidget* windows[] = {&main_window(), &division_window(grand_orgue), &division_window(pedal_division),
                          &console_chooser(), &layout_grid()};
    main_window().findChild<QWidget*>(QStringLiteral("Picture1"))->hide();  // the splash picture
    for (QWidget* w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // Stop names are data, and hidden items are not read.
        const auto* division = qobject_cast<const DivisionWindow*>(w);
        const QString stop_slots = division ? QString::fromLatin1(division->variant().slot_array) : QString();
        testing::expect_no_cut_text(*w, [&](const QWidget* c) {
            return !c->isVisibleTo(w) || (division && c->objectName() == stop_slots);
        });
        w->hide();
    }
    destroy_windows();
    testing::restore_services();
}

}  // namespace
}  // namespace talverne
