#include "windows/splash_picture.h"

#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace talverne {

namespace {

constexpr int picture_width = 1066;
constexpr int picture_height = 780;

// A gradient that runs along one axis, painted once into a strip one pixel thick:
// stretched over the area it gives the same pixels as filling the area with the
// gradient, many times faster.
QImage gradient_strip(QSize size, const QLinearGradient& gradient)
{
    QImage strip(size, QImage::Format_RGB32);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(QPoint(0, 0), size), gradient);
    return strip;
}

// A row of organ pipes, tallest in the middle, on a dark wooden case.
void draw_pipes(QPainter& p)
{
    const int count = 23;
    const int base = 640;
    QLinearGradient metal(0, 0, 16, 0);
    metal.setColorAt(0.0, QColor(120, 120, 130));
    metal.setColorAt(0.45, QColor(235, 235, 240));
    metal.setColorAt(1.0, QColor(100, 100, 110));
    const QImage metal_row = gradient_strip(QSize(16, 1), metal);
    for (int i = 0; i < count; ++i) {
        const int from_middle = std::abs(i - count / 2);
        const int height = 420 - 26 * from_middle;
        const int x = 60 + i * 20;
        p.drawImage(QRect(x, base - height, 16, height), metal_row);
        p.setPen(QPen(QColor(60, 60, 70), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(x, base - height, 16, height);
        // The mouth of the pipe.
        p.setBrush(QColor(30, 30, 40));
        p.drawRect(x + 4, base - 60, 8, 10);
    }
    p.setBrush(QColor(92, 52, 24));
    p.setPen(Qt::NoPen);
    p.drawRect(40, base, 480, 90);
}

void draw_picture(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, picture_height);
    sky.setColorAt(0.0, QColor(10, 20, 60));
    sky.setColorAt(1.0, QColor(40, 20, 10));
    p.drawImage(QRect(0, 0, picture_width, picture_height), gradient_strip(QSize(1, picture_height), sky));
    draw_pipes(p);
    QFont title(QStringLiteral("Sans Serif"));
    title.setPointSize(48);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(230, 190, 90));
    p.drawText(QRect(560, 160, 480, 120), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TALVERNE"));
    QFont sub(QStringLiteral("Sans Serif"));
    sub.setPointSize(14);
    sub.setBold(false);  // not the bold of the window's font
    p.setFont(sub);
    p.setPen(QColor(220, 220, 220));
    p.drawText(QRect(565, 270, 480, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("pour orgue virtuel Vespiral"));
}

}  // namespace

SplashPicture::SplashPicture(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(40, 20, 10));
    setPalette(pal);
}

void SplashPicture::draw_banner(const QString& text)
{
    banners_.append(text);
    update();
}

// The picture is drawn at each paint rather than kept as a window-sized image:
// it is shown only during the start-up, and the image would cost megabytes.
void SplashPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    draw_picture(p);
    QFont f = font();
    f.setPointSize(16);
    p.setFont(f);
    p.setPen(QColor(64, 208, 240));
    // The text begins 350 pixels from the top: its top edge, not its baseline.
    for (const QString& banner : banners_)
        p.drawText(570, 350 + QFontMetrics(f).ascent(), banner);
}

void SplashPicture::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace talverne
