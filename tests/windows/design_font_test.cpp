/*
 * Loads the main, division, console and grid windows and checks which font face a sample of their
 * widgets really gets. QFontInfo reports the font that the system matched, while QFont::family()
 * would only repeat the name that was asked for, so a missing font shows up here.
 */
#include "generation/organ_description.h"
#include "support/qstring_printer.h"
#include "windows/console_chooser.h"
#include "windows/control_array.h"
#include "windows/design_font.h"
#include "windows/division_window.h"
#include "windows/layout_grid.h"
#include "windows/main_window.h"
#include "windows/window_registry.h"

#include <QFontInfo>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace talverne {
namespace {

// The windows' captions fit their controls in Liberation Sans; a run that
// silently fell back to another face would measure something else.
TEST(DesignFont, EveryWindowSetsItsTextsInLiberationSans)
{
    // Starts from new windows, whatever an earlier test in the same process left open.
    destroy_windows();
    reset_organ();
    struct shown_text {
        const char* what;
        const QWidget* widget;
    };
    const shown_text texts[] = {
        {"main window label", main_window().findChild<QWidget*>(QStringLiteral("Label3"))},
        {"division window help line", array_member<QLabel>(&division_window(grand_orgue), QStringLiteral("msg"), 0)},
        {"stop frame", division_window(positif).findChild<QWidget*>(QStringLiteral("Frame1"))},
        {"console heading", array_member<QLabel>(&console_chooser(), QStringLiteral("LABEL_csl"), 0)},
        {"grid help line", layout_grid().findChild<QWidget*>(QStringLiteral("Label2"))},
    };
    for (const shown_text& t : texts) {
        SCOPED_TRACE(t.what);
        ASSERT_NE(t.widget, nullptr);
        EXPECT_EQ(QFontInfo(t.widget->font()).family(), "Liberation Sans");
    }
    // At 96 dots per inch, 8.25 points are 8.25 * 96 / 72 = 11 pixels.
    EXPECT_EQ(QFontInfo(design_font(8.25, true)).pixelSize(), 11);
    destroy_windows();
}

}  // namespace
}  // namespace talverne
