// The knobs, coupler boxes, tremulants, "Valider" and the pedal's grid menu of a
// division window.

#include "platform/message_box.h"
#include "platform/wait.h"
#include "windows/division_window.h"
#include "windows/layout_grid.h"
#include "windows/main_window.h"
#include "windows/window_registry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace talverne {

namespace {

constexpr double coupler_wait_seconds = 10;
constexpr double tremulant_wait_seconds = 10000;

// "Quitter" or the main window's close box during a wait ends the wait too; the
// program would otherwise live on, with no window left, for the rest of it.
bool program_ending() { return main_window_loaded() && main_window().program_ended(); }

}  // namespace

// Every control is connected to its change signal, so a value set from code runs
// the same handler as the user's action.
void DivisionWindow::connect_controls()
{
    for (size_t i = 0; i < slots_.size(); ++i)
        connect(slots_[i], &QCheckBox::toggled, this, [this, i] { on_stop_clicked(static_cast<int>(i)); });
    connect(key_knob_, &QScrollBar::valueChanged, this,
            [this](int v) { on_knob_changed(key_label_, &division_settings::key_count, v); });
    connect(divisional_knob_, &QScrollBar::valueChanged, this, [this](int v) {
        on_knob_changed(divisional_label_, &division_settings::divisional_count, v);
    });
    connect(volume_knob_, &QScrollBar::valueChanged, this,
            [this](int v) { on_knob_changed(volume_label_, &division_settings::stop_volume, v); });
    for (size_t k = 0; k < couplers_.size(); ++k)
        connect(couplers_[k], &QCheckBox::toggled, this, [this, k] { on_coupler_clicked(static_cast<int>(k)); });
    connect(random_button_, &QPushButton::clicked, this, [this] { on_random_choice(); });
    connect(valider_, &QPushButton::clicked, this, [this] { on_valider(); });
    if (!variant_.has_tremulants)
        return;
    for (int t = 0; t < 2; ++t) {
        connect(use_its_[t], &QCheckBox::toggled, this, [this, t] { on_use_it_clicked(t); });
        connect(tremulant_names_[t], &QLineEdit::textChanged, this,
                [this, t](const QString& text) { settings().tremulants[t].tremulant_name = text; });
    }
    for (int k = 0; k < 8; ++k)
        connect(tremulant_knobs_[k], &QScrollBar::valueChanged, this,
                [this, k](int v) { on_tremulant_knob_changed(k, v); });
}

void DivisionWindow::on_knob_changed(QLabel* label, maybe_int division_settings::*field, int value)
{
    settings().*field = value;
    label->setText(QString::number(value));
}

// Waits, serving user events, for the grid's next placing click or the limit.
// Every wait in progress ends at the same click, and each takes the same cell.
QString DivisionWindow::wait_for_placement(const QString& label, double limit_seconds, bool message_at_time_out)
{
    placement_request& request = organ().placement;
    request.placement_pending = true;
    request.placement_label = label;
    layout_grid().show_modeless();
    const bool answered = wait_serving_events(
        limit_seconds, [] { return !organ().placement.placement_pending || program_ending(); });
    if (!answered && message_at_time_out)
        show_message(QStringLiteral("Choisissez un emplacement dans la grille pour ") + label);
    return plain(request.last_picked_cell);
}

void DivisionWindow::on_coupler_clicked(int box)
{
    division_settings& s = settings();
    s.coupler_slots[box].coupler_selected = couplers_[box]->isChecked();
    s.coupler_count = static_cast<int>(std::ranges::count(s.coupler_slots, true, &coupler_slot::coupler_selected));
    if (!s.coupler_slots[box].coupler_selected || !s.coupler_slots[box].grid_cell.isEmpty())
        return;
    const QString label = QString::fromUtf8(variant_.coupler_label_prefix) + s.coupler_slots[box].coupler_caption;
    const QString cell = wait_for_placement(label, coupler_wait_seconds, true);
    settings().coupler_slots[box].grid_cell = cell;
}

void DivisionWindow::on_use_it_clicked(int t)
{
    tremulant_settings& tremulant = settings().tremulants[t];
    tremulant.tremulant_in_use = use_its_[t]->isChecked();
    if (tremulant.tremulant_in_use && tremulant.grid_cell.isEmpty()) {
        const QString cell = wait_for_placement(tremulant_names_[t]->text(), tremulant_wait_seconds, false);
        settings().tremulants[t].grid_cell = cell;
    }
    int in_use = 0;
    for (const tremulant_settings& each : settings().tremulants)
        in_use += each.tremulant_in_use ? 1 : 0;
    settings().tremulant_count = in_use;
    if (!program_ending())
        show_message(QString::fromLatin1(variant_.tremulant_message) + QString::number(in_use));
}

void DivisionWindow::on_tremulant_knob_changed(int k, int value)
{
    tremulant_entry& entry = organ().tremulant_table[tremulant_table_index(division_, tremulant_of_knob(k))];
    entry.*(tremulant_parameters()[parameter_of_knob(k)].field) = value;
    tremulant_labels_[k]->setText(QString::number(value));
}

void DivisionWindow::on_valider()
{
    organ().buffer(variant_.stops_buffer).clear();
    set_division_box_caption(division_, QString::fromLatin1(variant_.box_caption_prefix) +
                                            plain(settings().selected_stop_count) + QStringLiteral(" jeux"));
    hide();
}

void DivisionWindow::on_grid_menu() { layout_grid().show_modeless(); }

}  // namespace talverne
