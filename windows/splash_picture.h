#pragma once
// The splash picture `Picture1` that covers the main window at start: a picture
// drawn at run time, with the version banner drawn into it at every repaint.

#include <QLabel>
#include <QStringList>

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
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList banners_;
};

}  // namespace talverne
