/*
 * Fills the global organ records directly, without the windows, and writes the stop list they
 * name. The entry point clears the records, then each division takes its stops, couplers and
 * tremulants, drawing grid cells from one shared counter. Slots beyond the requested size are left
 * as the reset made them, so the reset must come first.
 */
#include "largest_organ.h"

#include "generation/organ_description.h"
#include "generation/values.h"

#include <QDir>
#include <QFile>

namespace talverne::bench {

namespace {

// Indexed by division number, the pedal first.
constexpr int key_counts[4] = {32, 61, 61, 61};

void write_stop_list(const QString& program_folder)
{
    QByteArray text = "[organ_name]\r\nname=Grand orgue de banc\r\n[trim]\r\nchar=4\r\n[manual]\r\n";
    // Every slot is listed, whatever size the organ has; i = 7 gives "stop007=G07 Montre 7".
    for (int i = 1; i <= manual_stop_slots; ++i)
        text += "stop" + three_digits(i).toLatin1() + "=G" + two_digits(i).toLatin1() + " Montre " +
                QByteArray::number(i) + "\r\n";
    text += "[pedal]\r\n";
    for (int i = 1; i <= pedal_stop_slots; ++i)
        text += "stop" + three_digits(i).toLatin1() + "=P" + two_digits(i).toLatin1() + " Soubasse\r\n";
    // QFile creates no folders, so the open below would fail if "listes" were absent.
    QDir(program_folder).mkpath(QStringLiteral("listes"));
    QFile file(program_folder + QStringLiteral("/listes/banc.pipes"));
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

// Every item gets a cell of its own while cells last, then the cells again.
QString next_cell()
{
    static int cell = 0;
    // The counter lives as long as the process: a second organ goes on from the cell after the
    // last one used.
    const int c = cell++ % layout_cell_count;
    organ().layout_cells[c].cell_marker = QString::number(c);
    organ().layout_cells[c].cell_label = QStringLiteral("item");
    return QString::number(c);
}

void describe_division(int d, const organ_size& size)
{
    // Must not exceed the number of stop_slots, which the loop below indexes directly.
    const int stops = d == pedal_division ? size.pedal_stops : size.manual_stops;
    division_settings& div = organ().divisions[d];
    const bool manual = d != pedal_division;
    div.manual_number = manual ? maybe_int(d) : std::nullopt;
    div.available_stop_count = stops;
    div.selected_stop_count = stops;
    div.key_count = key_counts[d];
    div.divisional_count = size.divisionals;
    div.stop_volume = 250;
    div.midi_input_number = QString::number(d + 1);
    for (int i = 0; i < stops; ++i) {
        stop_slot& slot = div.stop_slots[i];
        slot.stop_name = (manual ? QStringLiteral("G") : QStringLiteral("P")) + two_digits(i + 1) +
                         QStringLiteral(" Montre ") + QString::number(i + 1);
        slot.stop_available = true;
        slot.stop_selected = true;
        slot.grid_cell = next_cell();
        if (manual)
            slot.tremulant_flag = i % 2 ? QStringLiteral("1") : QStringLiteral("0");
    }
    // Every coupler is ticked below, so the count is the number of slots.
    div.coupler_count = static_cast<int>(div.coupler_slots.size());
    for (coupler_slot& c : div.coupler_slots) {
        c.coupler_selected = true;
        c.grid_cell = next_cell();
    }
    if (manual) {
        div.tremulant_count = 2;
        for (int t = 0; t < 2; ++t) {
            div.tremulants[t].tremulant_in_use = true;
            div.tremulants[t].grid_cell = next_cell();
            // Two entries for each manual: manual 1 has 0 and 1, manual 3 has 4 and 5. The pedal
            // has none.
            organ().tremulant_table[2 * (d - 1) + t] = {140, 10, 6, 8};
        }
    }
    organ().main.division_boxes[d] = 2;
}

}  // namespace

void describe_largest_organ(const QString& program_folder, const organ_size& size)
{
    reset_organ();
    write_stop_list(program_folder);
    main_choices& m = organ().main;
    // Must be the file name that write_stop_list uses under "listes".
    m.stop_list_name = QStringLiteral("banc.pipes");
    m.sample_root = QStringLiteral("C:\\sons\\banc\\");
    m.screen_size_horiz = QStringLiteral("large");
    m.screen_size_vert = QStringLiteral("large");
    m.generals_count = size.generals;
    // This and has_pedals have to agree with the three manuals and the pedal that the loop below
    // describes.
    m.manual_count = 3;
    m.has_pedals = 1;
    for (int d = 0; d < 4; ++d)
        describe_division(d, size);
    console_settings& c = organ().console;
    c.enclosure_count = 3;
    c.button_style = 1;
    c.organ_volume = 100;
    for (int i = 0; i < 4; ++i)
        c.free_labels[i].label_text = QStringLiteral("Etiquette ") + QString::number(i + 1);
    organ().counters.recit_manual = 3;
    organ().counters.declared_labels = 0;
}

}  // namespace talverne::bench
