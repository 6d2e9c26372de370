// A picture box whose picture is drawn when it is first shown: a hidden window
// draws nothing, and the picture is there once the box is seen.

#include "windows/picture_box.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace talverne {
namespace {

TEST(PictureBox, DrawsItsPictureOnceWhenFirstShown)
{
    QWidget window;
    auto* box = new PictureBox(&window);
    int drawn = 0;
    box->set_picture_when_shown([&drawn] {
        ++drawn;
        QPixmap p(8, 6);
        p.fill(Qt::red);
        return p;
    });
    EXPECT_EQ(drawn, 0);
    window.show();
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(box->pixmap().size(), QSize(8, 6));
    window.hide();
    window.show();
    EXPECT_EQ(drawn, 1);
}

}  // namespace
}  // namespace talverne
