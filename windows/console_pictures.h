#pragma once
// The console chooser's pictures, drawn for this program: fifteen wood samples
// and the two drawstop styles.

#include <QPixmap>

namespace talverne {

// Sample picture i (0..14), standing for the wood image numbers 2i + 1 and 2i + 2.
QPixmap wood_sample_picture(int i, int side);

// Drawstop style i (0 round knob, 1 tilting tablet).
QPixmap button_style_picture(int i, QSize size);

}  // namespace talverne
