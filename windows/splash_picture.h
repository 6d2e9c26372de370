#pragma once
// The splash picture `Picture1` that covers the main window at start: a picture
// made at run time, into which the version banner is drawn so it survives repaints.

#include <QLabel>

namespace talverne {

class SplashPicture : public QLabel {
    Q_OBJECT
public:
    explicit SplashPicture(QWidget* parent);

    // Draws `text` into the picture: size 16, colour 64, 208, 240, at 570, 350.
    void draw_banner(const QString& text);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace talverne
