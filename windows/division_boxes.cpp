// The division boxes: the first tick counts the division once (keyboards are
// numbered in tick order), every click shows the division window, turns the box
// grey and puts the layout grid beside the window.
#include "windows/division_boxes.h"

#include "generation/organ_description.h"
#include "windows/division_window.h"
#include "windows/main_window.h"
#include "windows/splash_picture.h"
#include "windows/window_registry.h"

namespace talverne {

namespace {

int value_of(Qt::CheckState s)
{
    switch (s) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

Qt::CheckState state_of(int value)
{
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

}  // namespace

DivisionBox::DivisionBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setTristate(true);
}

int DivisionBox::value() const { return value_of(checkState()); }

void DivisionBox::set_value(int value) { setCheckState(state_of(value)); }

void DivisionBox::nextCheckState() { set_value(value() == 0 ? 1 : 0); }

void MainWindow::connect_division_boxes()
{
    for (int d = 0; d < 4; ++d)
        connect(boxes_[d], &QCheckBox::stateChanged, this, [this, d] { division_box_changed(d); });
}

void MainWindow::division_box_changed(int d)
{
    auto* box = static_cast<DivisionBox*>(boxes_[d]);
    int& recorded = organ().main.division_boxes[d];
    const bool first_tick = box_handler_depth_[d] == 0 && recorded == 0 && box->value() == 1;
    recorded = box->value();
    ++box_handler_depth_[d];

    if (d == pedal_division)
        splash_->hide();
    if (first_tick)
        count_division(d);
    DivisionWindow& w = division_window(d);
    w.show();
    w.raise();
    w.activateWindow();
    // Turning the box grey runs this handler again; that run counts nothing.
    recorded = 2;
    box->set_value(2);
    w.place_grid_beside();

    --box_handler_depth_[d];
}

void MainWindow::count_division(int d)
{
    main_choices& m = organ().main;
    if (d == pedal_division) {
        m.has_pedals = 1;
        return;
    }
    m.manual_count = num(m.manual_count) + 1;
    organ().divisions[d].manual_number = m.manual_count;
}

}  // namespace talverne
