// The stop slots of a division window: ticking, placement requests, the
// tremulant flag and the audition of a stop.

#include "platform/paths.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "windows/control_array.h"
#include "windows/division_window.h"
#include "windows/layout_grid.h"
#include "windows/window_registry.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>

namespace talverne {

namespace {

const QString placement_hint = QStringLiteral("Choisissez un emplacement dans la grille pour ");

}  // namespace

void DivisionWindow::on_stop_clicked(int slot)
{
    division_settings& s = settings();
    s.stop_slots[slot].stop_selected = slots_[slot]->isChecked();
    const int ticked = static_cast<int>(std::ranges::count(s.stop_slots, true, &stop_slot::stop_selected));
    s.selected_stop_count = ticked;
    count_label_->setText(QString::number(ticked) + QStringLiteral(" jeux"));
    if (s.stop_slots[slot].stop_selected && s.stop_slots[slot].grid_cell.isEmpty())
        request_stop_placement(slot);
}

void DivisionWindow::request_stop_placement(int slot)
{
    placement_request& request = organ().placement;
    request.placement_pending = true;
    request.placement_label = QString::fromLatin1(variant_.placement_prefix) + settings().stop_slots[slot].stop_name;
    hint_->setText(placement_hint + request.placement_label);
    hint_->show();
    hint_->repaint();  // on screen before the grid opens
    // A grid already shown modeless is shown again, modal.
    LayoutGrid& grid = layout_grid();
    if (grid.isVisible())
        grid.hide();
    grid.show_modal();
    settings().stop_slots[slot].grid_cell = plain(request.last_picked_cell);
    // The grid's closing turns back to this window.
    activate();
}

void DivisionWindow::on_stop_mouse_down(int slot, Qt::MouseButton button, Qt::KeyboardModifiers keys)
{
    if (variant_.has_tremulants) {
        const Qt::KeyboardModifiers held = keys & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (held == Qt::ShiftModifier)
            set_tremulant_flag(slot, QStringLiteral("1"));
        else if (held == Qt::NoModifier)
            set_tremulant_flag(slot, QStringLiteral("0"));
    }
    if (button == Qt::RightButton)
        audition(slot);
}

void DivisionWindow::set_tremulant_flag(int slot, const QString& flag)
{
    settings().stop_slots[slot].tremulant_flag = flag;
    // A check box fills its background from the button role; the window role
    // tints its indicator's frame.
    const QColor& colour = flag == QLatin1String("1") ? tremulant_red : slot_blue;
    QPalette p = slots_[slot]->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    slots_[slot]->setPalette(p);
}

void DivisionWindow::on_stop_mouse_up(int)
{
    if (variant_.stops_sound_on_release)
        sound().stop();
    hint_->hide();
}

// Plays one of the stop's sample files: from the third sample root when the
// stop's first file is there, else from the fourth.
void DivisionWindow::audition(int slot)
{
    const auto& roots = organ().app.sample_root_choices;
    const QString& name = settings().stop_slots[slot].stop_name;
    const QString first = roots[2] + name + variant_.audition_files.first();
    const QString& root = file_exists(first) ? roots[2] : roots[3];
    const int k = static_cast<int>(variant_.audition_files.size() * random_unit());
    const QString path = open_path(root + name + variant_.audition_files[k]);
    hint_->setText(QStringLiteral("Testing ") + path);
    hint_->show();
    sound().play_async(path);
}

// "Choix aléatoire": ticks or unticks at random the slots within the division's
// drawstop capacity. Nothing sets that capacity, so it counts 0 and the button
// changes nothing.
void DivisionWindow::on_random_choice()
{
    const maybe_int drawstop_capacity;
    const int n = std::min(num(drawstop_capacity), num(settings().available_stop_count));
    for (int i = 0; i < n; ++i)
        slots_[i]->setChecked(random_unit() < 0.5);
}

}  // namespace talverne
