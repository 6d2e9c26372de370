/*
 * Turns the ticked coupler boxes of the division windows into [CouplerNNN] sections in the
 * `Couplers_list` buffer. A fixed table drives the work: each row ties one box of one division to
 * the text written when that box is ticked. write_couplers walks the rows in order, numbers the
 * ticked ones within their division, has the drawstop placed and hands the values to
 * write_coupler_section, which appends the lines. Destinations depend on `recit_manual`, so that
 * counter must be set first; build_odf does so before any section is written.
 */
#include "generation/couplers.h"

#include "generation/drawstop_placement.h"
#include "generation/organ_description.h"

namespace talverne {

namespace {

// A marker, not the pedal's manual number: no row sends to the pedal, so 0 is free to mean the
// Récit, whose manual number depends on the build.
constexpr int to_recit = 0;

// The table's names hold accented letters, so their bytes must be decoded as UTF-8; read as
// Latin-1, each accent would become two characters.
QString q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

const std::array<coupler_row, 18>& coupler_table()
{
    // Row order decides numbering: moving a row within its division changes the numbers its ticked
    // boxes get.
    static const std::array<coupler_row, 18> rows = {{
        {pedal_division, 0, "Réc/Ped. 8'", "Swell to Pedal 8'", "0", "N", to_recit},
        {pedal_division, 1, "G.O./Ped. 8'", "Manual1 to Pedal 8'", "0", "N", 1},
        {pedal_division, 2, "Pos./Ped. 8'", "Positiv to Pedal 8'", "0", "N", 2},
        {grand_orgue, 0, "Pos./G.O. 8'", "Positiv to Great 8'", "0", "N", 2},
        {grand_orgue, 1, "Réc./G.O. 8'", "Swell to Great 8'", "0", "N", to_recit},
        {grand_orgue, 2, "G.O./G.O. 4'", "Great to great 4'", "+12", "N", 1},
        {grand_orgue, 3, "Pos./G.O. 16'", "Positiv to Great 16'", "-12", "N", 2},
        {grand_orgue, 4, "Réc./G.O. 16'", "Swell to Great 16'", "-12", "N", to_recit},
        {grand_orgue, 5, "G.O./G.O.16'", "Great to great 16'", "-12", "N", 1},
        {grand_orgue, 6, "Pos./G.O. 4'", "Positiv to Great 4'", "+12", "N", 2},
        {grand_orgue, 7, "réc./G.O. 4'", "Swell to Great 4'", "+12", "N", to_recit},
        {positif, 0, "Pos./Pos. 4'", "Positiv to Positiv 4'", "+12", "N", 2},
        {positif, 1, "Pos. Unisson Off", "Positiv Unison Off", "0", "Y", 2},
        {positif, 2, "Pos./Pos. 16'", "Positiv to Positiv 16'", "-12", "N", 2},
        {positif, 3, "Réc./Pos. 8'", "Swell to Positiv 8'", "0", "N", to_recit},
        {recit, 0, "Réc./Réc. 4'", "Swell to Swell 4'", "+12", "N", to_recit},
        {recit, 1, "Réc. Unisson Off", "Swell Unison Off'", "0", "Y", to_recit},
        {recit, 2, "Réc./Réc; 16'", "Swell to Swell 16'", "-12", "N", to_recit},
    }};
    return rows;
}

maybe_int coupler_destination(const coupler_row& row)
{
    // "Swell to Great 8'" thus goes to manual 3 when a Positif is built and to manual 2 when it is
    // not, while 1 and 2 pass through unchanged.
    return row.destination == to_recit ? organ().counters.recit_manual : maybe_int(row.destination);
}

void write_couplers()
{
    section_buffer& out = organ().buffer(Couplers_list);
    out.clear();
    append_framed_title(out, QStringLiteral("; Coupler Sections."));

    // Numbers are dense within each division's block of ten: the k-th ticked box is base + k.
    std::array<int, 4> running = {0, 10, 20, 30};
    for (const coupler_row& row : coupler_table()) {
        const auto& boxes = organ().divisions[static_cast<size_t>(row.division)].coupler_slots;
        // A window may hold fewer boxes than the table names for it; such a row is skipped before
        // the index below could run past the end.
        if (row.box >= static_cast<int>(boxes.size()))
            continue;
        const coupler_slot& slot = boxes[static_cast<size_t>(row.box)];
        if (!slot.coupler_selected)
            continue;
        // Counted only after the ticked test, so unticked boxes leave no gap: Grand Orgue boxes 1
        // and 4 alone become Coupler011 and Coupler012. Its eight rows end at 018 at most, short
        // of the Positif's block.
        const int number = ++running[static_cast<size_t>(row.division)];
        const QString name = q(row.name);
        // Must come before the section is written, because the row and column passed below are
        // read back from the shared counters.
        place_from_grid(slot.grid_cell, name);
        write_coupler_section(name, number, q(row.keyshift), q(row.unison_off), coupler_destination(row),
                              organ().counters.placed_row, organ().counters.placed_col);
    }
}

// Appends one section and never clears the buffer; write_couplers does that once per run. The row
// is passed before the column although the column is written first, and both have the same type,
// so a swap would still compile.
void write_coupler_section(const QString& name, int number, const QString& keyshift, const QString& unison_off,
                           const maybe_int& destination_manual, const maybe_int& drawstop_row,
                           const maybe_int& drawstop_column)
{
    section_buffer& out = organ().buffer(Couplers_list);
    out.append(QStringLiteral("[Coupler") + three_digits(number) + QStringLiteral("]"));
    out.append(QStringLiteral("name = ") + name);
    out.append(QStringLiteral("Comments="));
    out.append(QStringLiteral("ShortcutKey="));
    out.append(QStringLiteral("UnisonOff = ") + unison_off);
    out.append(QStringLiteral("DestinationManual = ") + plain(destination_manual));
    out.append(QStringLiteral("DestinationKeyshift = ") + keyshift);
    out.append(QStringLiteral("CoupleToSubsequentUnisonIntermanualCouplers=N"));
    out.append(QStringLiteral("CoupleToSubsequentUpwardIntermanualCouplers=N"));
    out.append(QStringLiteral("CoupleToSubsequentDownwardIntermanualCouplers=N"));
    out.append(QStringLiteral("CoupleToSubsequentUpwardIntramanualCouplers=N "));
    out.append(QStringLiteral("CoupleToSubsequentDownwardIntramanualCouplers=N "));
    out.append(QStringLiteral("StopControlMIDIKeyNumber="));
    out.append(QStringLiteral("DispDrawstopCol = ") + plain(drawstop_column));
    out.append(QStringLiteral("DispDrawstopRow = ") + plain(drawstop_row));
    out.append(QStringLiteral("DispLabelColour=blue"));
    out.append(QStringLiteral("DispLabelFontSize = Normal "));
    out.append(QStringLiteral("Displayed = Y"));
    out.append(QStringLiteral("DispImageNum = 1"));
    out.append(QStringLiteral("DefaultToEngaged = N"));
    out.append(QStringLiteral("DisplayInInvertedState = N "));
    out.append(QStringLiteral("DispKeyLabelOnLeft = Y"));
}

}  // namespace talverne
