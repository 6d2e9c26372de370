#pragma once
// A picture box: a label that reports a left click (press and release over it)
// and every pointer move over it. Its picture may be drawn when the box is first
// shown, so that a window loaded hidden costs no drawing.

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <functional>
#include <utility>

namespace talverne {

class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

    void set_picture_when_shown(std::function<QPixmap()> draw) { draw_ = std::move(draw); }

signals:
    void clicked();
    void hovered();

protected:
    void showEvent(QShowEvent* event) override
    {
        if (draw_)
            setPixmap(std::exchange(draw_, nullptr)());
        QLabel::showEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        emit hovered();
        QLabel::mouseMoveEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        pressed_ = event->button() == Qt::LeftButton;
        QLabel::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click)
            emit clicked();
        QLabel::mouseReleaseEvent(event);
    }

private:
    bool pressed_ = false;
    std::function<QPixmap()> draw_;
};

}  // namespace talverne
