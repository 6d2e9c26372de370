#include "windows/outer_placement.h"

#include <QEvent>
#include <QWidget>

namespace talverne {

namespace {

QSize frame_size(const QWidget& w) { return w.frameGeometry().size() - w.geometry().size(); }

void apply(QWidget& w, const QRect& outer)
{
    w.resize(outer.size() - frame_size(w));
    w.move(outer.topLeft());  // a window's position is its frame's
}

// Waits for the first move or resize that comes with a known frame (the window
// manager moves the window into its frame), sets the place once more, and ends.
class frame_watch : public QObject {
public:
    frame_watch(QWidget& w, const QRect& outer) : QObject(&w), window_(w), outer_(outer)
    {
        w.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && !frame_size(window_).isNull()) {
            window_.removeEventFilter(this);
            apply(window_, outer_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    QRect outer_;
};

}  // namespace

void place_outer_frame(QWidget& w, const QRect& outer)
{
    apply(w, outer);
    if (frame_size(w).isNull())
        new frame_watch(w, outer);
}

}  // namespace talverne
