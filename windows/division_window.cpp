#include "windows/division_window.h"

#include "windows/control_array.h"
#include "windows/layout_grid.h"
#include "windows/window_registry.h"
#include "windows/window_activation.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMouseEvent>

namespace talverne {

DivisionWindow::DivisionWindow(int division_number)
    : division_(division_number), variant_(division_variant_of(division_number))
{
    track_window_activation();
    setObjectName(QString::fromLatin1(variant_.object_name));
    setWindowTitle(QString::fromUtf8(variant_.caption));
    build_layout();
    sync_design_records();
    connect_controls();
    // A manual window reads its stop list as soon as it exists; the pedal window
    // waits for its first showing.
    if (variant_.has_tremulants)
        activate();
}

division_settings& DivisionWindow::settings() const { return organ().divisions[division_]; }

void DivisionWindow::set_stop_selected(int slot, bool selected)
{
    if (slot >= 0 && slot < static_cast<int>(slots_.size()))
        slots_[slot]->setChecked(selected);  // toggled runs the click behaviour
}

void DivisionWindow::place_grid_beside()
{
    put_grid_beside();
    grid_beside_pending_ = true;
}

void DivisionWindow::put_grid_beside()
{
    const QRect w = frameGeometry();
    layout_grid().move(w.x() + w.width(), w.y());
}

bool DivisionWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && turned_to_from_program_window(this))
        activate();
    return QWidget::event(e);
}

// The close box hides the window and keeps its state, as "Valider" does.
void DivisionWindow::closeEvent(QCloseEvent* e)
{
    e->ignore();
    hide();
}

bool DivisionWindow::eventFilter(QObject* watched, QEvent* e)
{
    const auto type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, e);
    auto* box = qobject_cast<QCheckBox*>(watched);
    if (!box || !box->isEnabled() || box->objectName() != QLatin1String(variant_.slot_array))
        return QWidget::eventFilter(watched, e);
    auto* mouse = static_cast<QMouseEvent*>(e);
    // Runs before the box itself sees the event, so a click's mouse-down and
    // mouse-up come before its tick changes.
    if (type == QEvent::MouseButtonRelease)
        on_stop_mouse_up(array_index(box));
    else
        on_stop_mouse_down(array_index(box), mouse->button(), mouse->modifiers());
    return false;
}

}  // namespace talverne
