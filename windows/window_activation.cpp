/*
 * An application-wide event filter remembers the last two top-level activations and whether each
 * was a plain window; a window's own activation handling then asks about the earlier one. Tracking
 * must start before the first activation that matters.
 */
#include "windows/window_activation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace talverne {

namespace {

class activation_tracker : public QObject {
public:
    static activation_tracker& instance()
    {
        static auto* t = [] {
            auto* tracker = new activation_tracker;
            qApp->installEventFilter(tracker);
            return tracker;
        }();
        return *t;
    }

    bool turned_from_other(const QWidget* w) const { return previous_ != w && !previous_transient_; }

protected:
    // An application filter sees the activation before the window's own handler.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Qt sends WindowActivate to a window's children too, and they would overwrite the
            // record. Going from a window to a message box and back leaves `previous_transient_`
            // true, so the return does not count.
            if (w->isWindow()) {
                previous_ = current_;
                previous_transient_ = current_transient_;
                current_ = w;
                current_transient_ = w->windowType() != Qt::Window;
            }
        }
        return false;
    }

private:
    QPointer<QWidget> previous_;
    QPointer<QWidget> current_;
    // Kept apart from the pointer, which turns null once the dialog is deleted.
    bool previous_transient_ = false;  // a message box or another dialog
    bool current_transient_ = false;
};

}  // namespace

void track_window_activation()
{
    if (qApp)
        activation_tracker::instance();
}

bool turned_to_from_program_window(const QWidget* w)
{
    return activation_tracker::instance().turned_from_other(w);
}

}  // namespace talverne
