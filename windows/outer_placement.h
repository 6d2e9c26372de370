#pragma once
// Places a window by its outer frame: the frame's corner and the frame's size.

#include <QRect>

class QWidget;

namespace talverne {

// Puts the window's outer frame at `outer` now, as far as the frame is known, and
// again once the window manager has reported it (it does so only after the
// window is shown; until then the frame counts as nothing).
void place_outer_frame(QWidget& window, const QRect& outer);

}  // namespace talverne
