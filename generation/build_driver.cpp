// "Creer ODF": runs every section writer in its fixed order and writes the
// windchest groups itself. The order matters: the header resets the label
// counter before any label, and each division's stop writer reads the windchest
// counter as it stands after that division's groups.
#include "generation/build_driver.h"

#include "generation/couplers.h"
#include "generation/divisionals_and_generals.h"
#include "generation/division_sections.h"
#include "generation/drawstop_placement.h"
#include "generation/labels_and_enclosures.h"
#include "generation/organ_description.h"
#include "generation/organ_header.h"
#include "generation/stop_sections.h"
#include "generation/tremulant_sections.h"
#include "platform/ini_reader.h"

namespace talverne {

namespace {

// What differs between the four divisions' steps.
struct division_writers {
    void (*write_stops)();
    void (*write_section)();
};

constexpr division_writers writers[4] = {
    {write_pedal_stops, write_pedal_section},
    {write_manual1_stops, write_manual1_section},
    {write_manual2_stops, write_manual2_section},
    {write_manual3_stops, write_manual3_section},
};

bool built(int d) { return organ().main.division_boxes[d] > 0; }

void write_next_windchest_group(int tremulant_count)
{
    auto& count = organ().counters.windchest_count;
    count = num(count) + 1;
    write_windchest_group(*count, tremulant_count);
}

// The manual's group with tremulant and its tremulant sections; the title goes
// before the first tremulant section of the build.
void write_tremulants(int d, bool& title_written)
{
    const auto& tremulants = organ().divisions[d].tremulants;
    if (!tremulants[0].tremulant_in_use && !tremulants[1].tremulant_in_use)
        return;
    write_next_windchest_group(1);
    if (!title_written) {
        write_tremulant_header();
        title_written = true;
    }
    for (int k = 0; k < 2; ++k) {
        if (!tremulants[k].tremulant_in_use)
            continue;
        const int index = 2 * (d - 1) + k;
        const auto& entry = organ().tremulant_table[index];
        write_tremulant_section(tremulants[k].tremulant_name, index + 1, entry.period, entry.start_rate,
                                entry.stop_rate, entry.amp_mod_depth);
    }
}

// The Récit's divisionals take the row of its manual number in couplers and
// divisionals (2 without a Positif).
int divisional_row(int d) { return d == recit ? num(organ().counters.recit_manual) : d; }

void write_division(int d, bool& title_written)
{
    write_next_windchest_group(0);
    if (d != pedal_division)
        write_tremulants(d, title_written);
    writers[d].write_stops();
    writers[d].write_section();
    const auto& div = organ().divisions[d];
    write_divisionals(divisional_row(d), div.divisional_count, div.selected_stop_count);
}

}  // namespace

void build_odf()
{
    const ini_read_scope reads;  // each stop written reads the stop list's trim: one reading serves them all
    auto& o = organ();
    o.counters.windchest_count = 0;
    o.buffer(windchest_list).clear();
    o.buffer(div_list).clear();
    o.buffer(Label_list).clear();
    o.counters.recit_manual = o.main.division_boxes[positif] == 0 ? 2 : 3;

    count_labels();
    count_grid_layout();
    write_organ_section();

    bool tremulant_title_written = false;
    for (int d = pedal_division; d <= recit; ++d)
        if (built(d))
            write_division(d, tremulant_title_written);

    write_enclosures();
    write_couplers();
    write_free_labels();
    if (num(o.main.generals_count) > 0)
        write_generals();

    if (hooks().show_section_lists)
        hooks().show_section_lists(0);
}

void write_windchest_group(int group_number, int tremulant_count)
{
    auto& buffer = organ().buffer(windchest_list);
    buffer.append(QStringLiteral("[WindchestGroup") + three_digits(group_number) + QStringLiteral("]"));
    buffer.append(QStringLiteral("Comment=Unenclosed wind-chest"));
    buffer.append(QStringLiteral("NumberOfEnclosures = 0"));
    buffer.append(QStringLiteral("enclosure001=1"));
    buffer.append(QStringLiteral("NumberOfTremulants = ") + plain(tremulant_count));
    buffer.append(QStringLiteral("Tremulant001 = 1"));
    buffer.append(QString());
}

}  // namespace talverne
