#include "windows/message_box_title.h"

#include <QApplication>
#include <QFontMetrics>

namespace talverne {

// The window manager draws the title in a face of its own, which X gives no
// client a way to ask for: openbox keeps it in its rc.xml and theme, other
// window managers elsewhere, and reading those files would tie the program to
// one window manager's formats. So the title is measured in the face the
// platform gives for title bars (QApplication::font("QMdiSubWindowTitleBar"),
// which a desktop's platform theme sets to its window titles' face; where it
// knows none, the application's face), made bold, as most window managers draw
// titles and as openbox does by default: bold only widens it, so a regular
// face is still covered. Under openbox's default "sans 8 bold", with Debian's
// application face "Sans Serif 9", this measures the title a little wider than
// openbox draws it.
QFont message_box_title_font()
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return font;
}

// A window manager may centre the title on the whole frame rather than between
// its buttons (openbox does), so the room the buttons take on the fuller side
// is kept on both sides: three buttons (iconify, maximise, close; the window's
// icon on the other side takes less), each about a square as tall as the title
// bar, which is the title's line and a little room above and below it. Under
// openbox's default theme "TALVERNE" gets a box 199 pixels wide where 174
// would do; Qt's own allowance, 50 pixels in all, left it "...".
int title_bar_buttons_margin(const QFont& font)
{
    const int buttons_a_side = 3;
    const int bar_height = QFontMetrics(font).height() + 8;
    return 2 * buttons_a_side * bar_height;
}

int message_box_least_width(const QString& title)
{
    const QFont font = message_box_title_font();
    return QFontMetrics(font).horizontalAdvance(title) + title_bar_buttons_margin(font);
}

}  // namespace talverne
