#pragma once
// A picture box: a label that reports a left click (press and release over it)
// and every pointer move over it.

#include <QLabel>
#include <QMouseEvent>

namespace talverne {

class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

signals:
    void clicked();
    void hovered();

protected:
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
};

}  // namespace talverne
