// What a division window does each time it becomes active.

#include "generation/settings_file.h"
#include "generation/values.h"
#include "platform/ini_reader.h"
#include "platform/message_box.h"
#include "windows/division_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <exception>

namespace talverne {

namespace {

// Holds the one reader that every slot lookup here goes through. The static is made on the first
// call and starts as read_stop_list_value; returning a reference lets set_stop_list_reader replace
// it in place.
stop_list_reader& reader()
{
    static stop_list_reader r = read_stop_list_value;
    return r;
}

// Slots count from 0 but the list's keys from 1, so slot 0 asks for number 1.
QString stop_key(int slot) { return QStringLiteral("stop") + three_digits(slot + 1); }

}  // namespace

// An empty reader puts read_stop_list_value back, so reader() always holds something that can be
// called.
void set_stop_list_reader(stop_list_reader r) { reader() = r ? std::move(r) : stop_list_reader(read_stop_list_value); }

void DivisionWindow::activate()
{
    // fill_slot adds one for each available stop, so without this reset the count would grow at
    // every activation.
    settings().available_stop_count = 0;
    if (variant_.has_tremulants)
        move(0, y());
    // Cleared before the call, so the grid is placed once per request even if placing it activates
    // this window again.
    if (grid_beside_pending_) {
        grid_beside_pending_ = false;
        put_grid_beside();
    }
    set_language_texts();
    if (!load_stop_slots())
        return;
    // Reached only once the slots are loaded: the knobs' positions then overwrite their table
    // entries, and the divisionals go back to zero.
    if (variant_.has_tremulants) {
        copy_tremulant_knobs();
        reset_divisionals();
    }
}

void DivisionWindow::set_language_texts()
{
    const bool french = organ().app.french();
    msg_[0]->setText(french ? QStringLiteral("Clic Gauche : sélectionner:dé-sélectionner un jeu.")
                            : QStringLiteral("Left Click : select/unselect  a stop."));
    msg_[1]->setText(french ? QStringLiteral("Clic Droit = écouter un jeu.")
                            : QStringLiteral("Right Click = listen to a stop."));
    if (variant_.has_tremulants)
        msg_[2]->setText(french ? QStringLiteral("Shift + Clic Droit = mettre le tremblant sur le jeu")
                                : QStringLiteral("Shift + Right Click = set tremulant for this stop"));
    if (!french) {
        msg_[3]->setText(QStringLiteral("Number of keys"));
        msg_[4]->setText(QStringLiteral("Number of divisionals"));
        msg_[5]->setText(QStringLiteral("Volume of the stops"));
    }
    for (int i = 3; i < 6; ++i)
        msg_[i]->adjustSize();
}

// Reads every slot from the current stop list. The pedal reads its own section
// unless that section has no first stop, and reports a failure of the reading.
bool DivisionWindow::load_stop_slots()
{
    const ini_read_scope reads;  // every slot from one reading of the list
    const QString no_stop =
        organ().app.french() ? QStringLiteral("registre non disponible") : QStringLiteral("not available");
    const QString manual = QStringLiteral("manual");
    if (variant_.has_tremulants) {
        for (int i = 0; i < variant_.slot_count; ++i)
            fill_slot(i, reader()(manual, stop_key(i)), no_stop);
        return true;
    }
    try {
        const QString pedal = QStringLiteral("pedal");
        // The first key alone decides for the whole window: if the pedal section has no stop 1,
        // every slot comes from the manual section, even where later pedal keys exist.
        const QString& section = reader()(pedal, stop_key(0)).isEmpty() ? manual : pedal;
        for (int i = 0; i < variant_.slot_count; ++i)
            fill_slot(i, reader()(section, stop_key(i)), no_stop);
    } catch (const std::exception&) {
        show_message(QStringLiteral("La liste que vous avez choisie n'existe pas ou est corrompue"),
                     QStringLiteral("TALVERNE"), message_icon::exclamation);
        return false;
    }
    return true;
}

// Only the caption and the availability change: the tick, cell and flag stay.
void DivisionWindow::fill_slot(int slot, const QString& stop_name, const QString& no_stop_text)
{
    stop_slot& record = settings().stop_slots[slot];
    const bool available = !stop_name.isEmpty();
    // An unavailable slot records the placeholder text, not an empty name, so code reading the
    // record must test stop_available.
    record.stop_name = available ? stop_name : no_stop_text;
    record.stop_available = available;
    slots_[slot]->setText(record.stop_name);
    slots_[slot]->setEnabled(available);
    // Counts up from the zero set in activate(): 10 slots with 3 empty names end at 7.
    if (available)
        settings().available_stop_count = num(settings().available_stop_count) + 1;
}

void DivisionWindow::copy_tremulant_knobs()
{
    for (int k = 0; k < 8; ++k) {
        // Knob k is resolved twice: tremulant_of_knob picks the table entry within this division,
        // and parameter_of_knob picks which field of it, through a pointer to member, takes the
        // value.
        tremulant_entry& entry = organ().tremulant_table[tremulant_table_index(division_, tremulant_of_knob(k))];
        entry.*(tremulant_parameters()[parameter_of_knob(k)].field) = tremulant_knobs_[k]->value();
    }
}

void DivisionWindow::reset_divisionals()
{
    divisional_knob_->setValue(0);  // its change handler runs when this changes it
    // A knob already at 0 emits no change, so the count and the label are also set directly.
    settings().divisional_count = 0;
    divisional_label_->setText(QStringLiteral("0"));
}

}  // namespace talverne
