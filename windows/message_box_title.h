#pragma once
// How wide a message box is for the window manager to show its whole title:
// the title's width in the face titles are drawn with, plus the room the
// frame's buttons take from the title bar.

#include <QFont>
#include <QString>

namespace talverne {

// The face a message box's title is measured in: the application's title-bar
// face, in bold.
QFont message_box_title_font();

// The room, beside the title, that the frame's buttons take from a title bar
// whose title is set in `font`.
int title_bar_buttons_margin(const QFont& font);

// The least inner width of a message box titled `title`.
int message_box_least_width(const QString& title);

}  // namespace talverne
