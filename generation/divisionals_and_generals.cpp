/*
 * Writes the [DivisionalNNN] sections of one division at a time and the [generalNNN] sections of
 * the whole organ. Divisionals gather in one shared buffer across calls, whereas the generals are
 * written in a single pass over all four divisions. Both list stops by their position within the
 * division, starting at 1, and rely on the stop counts already held in the organ description. The
 * row given to write_divisionals selects the number block and coupler count, and `recit_manual`
 * must be set by then for the Récit to be recognised.
 */
#include "generation/divisionals_and_generals.h"

#include "generation/organ_description.h"
#include "platform/random.h"

#include <QStringBuilder>

namespace talverne {

namespace {

struct divisional_block {
    int base;
    maybe_int coupler_count;  // unset for the pedal: its line ends after the blank
};

// Later tests override earlier ones, so a Récit called with row 2 (no Positif)
// still gets its own base and couplers. An unset `recit_manual` matches no row:
// counted as 0 it would turn the pedal into the Récit.
divisional_block block_for_row(int row)
{
    const auto& divs = organ().divisions;
    const maybe_int& recit_row = organ().counters.recit_manual;
    // Row 0, the pedal, passes none of the tests below and keeps base 0 with no coupler count.
    divisional_block block{0, std::nullopt};
    if (row == 1)
        block = {10, divs[grand_orgue].coupler_count};
    if (row == 2)
        block = {20, divs[positif].coupler_count};
    // Must stay last: without a Positif, row 2 first gets base 20 above and then base 30 here.
    // With one, `recit_manual` is 3 and row 2 keeps the Positif's block.
    if (recit_row && row == *recit_row)
        block = {30, divs[recit].coupler_count};
    return block;
}

// Called once for each stop line, so the stops of one divisional get their minus signs
// independently of one another.
QString drawn_off_sign() { return random_between(0, 1) == 0 ? QStringLiteral("-") : QString(); }

void write_divisional(section_buffer& out, int row, int i, const divisional_block& block, const maybe_int& selected)
{
    // Keys are looked up from position 0, while section numbers and button columns start at 1.
    const QString key = divisional_key(row, i - 1);
    out.append(QStringLiteral("[Divisional") % three_digits(block.base + i) % QStringLiteral("]"));
    out.append(QStringLiteral("Name = ") % key);
    out.append(QStringLiteral("Comments ="));
    // Writes the code of the key's first character, for example 65 for "A". The empty test is
    // needed because at(0) is not valid on an empty string.
    out.append(QStringLiteral("ShortcutKey = ") % (key.isEmpty() ? QString() : plain(key.at(0).unicode())));
    out.append(QStringLiteral("NumberOfStops =") % plain(selected));
    for (int k = 1; k <= num(selected); ++k)
        out.append(QStringLiteral("Stop") % three_digits(k) % QStringLiteral("=") % drawn_off_sign() %
                   three_digits(k));
    out.append(QStringLiteral("NumberOfCouplers = ") % plain(block.coupler_count));
    out.append(QStringLiteral("Coupler001 = 1  "));
    out.append(QStringLiteral("NumberOfTremulants = 0 "));
    out.append(QStringLiteral("DispLabelColour = Black"));
    out.append(QStringLiteral("DispLabelFontSize = Large"));
    out.append(QStringLiteral("Displayed = Y"));
    out.append(QStringLiteral("DispImageNum = 1"));
    // The row is where the buttons sit and the base is how they are numbered: without a Positif,
    // the Récit's first divisional is Divisional031 in button row 2.
    out.append(QStringLiteral("DispButtonRow = ") % plain(row));
    out.append(QStringLiteral("DispButtonCol =") % plain(i));
    out.append(QStringLiteral("MIDIProgramChangeNumber = ") % plain(block.base + i));
    out.append(QStringLiteral("DispKeyLabelOnLeft = N "));
}

struct general_look {
    QString name_line;
    QString sign;
    QString colour;
};

// The last two generals have fixed roles: with n = 10, 1 to 8 are GC01 to GC08, 9 is Tutti and 10
// is Raz. With n = 2 there is no GC at all, and with n = 1 the only one is Raz. Tutti alone has no
// minus sign before its stop numbers.
general_look look_of_general(int i, int n)
{
    general_look look{QStringLiteral("Name=GC") % two_digits(i), QStringLiteral("-"), QStringLiteral("black")};
    if (i == n - 1)
        look = {QStringLiteral("name=Tutti"), QString(), QStringLiteral("red")};
    if (i == n)
        look = {QStringLiteral("name=Raz"), QStringLiteral("-"), QStringLiteral("green")};
    return look;
}

// The stops of every division, numbered j across the organ and k within the division.
void write_general_stops(section_buffer& out, const QString& sign)
{
    static const char* const groups[4] = {"; pedal", "; Manual1", "; Manual2", "; Manual3"};
    // Never reset between divisions, unlike k: after two pedal stops, the first Grand Orgue stop
    // is written as StopManual003=001 and StopNumber003= followed by the sign and 001.
    int j = 0;
    for (int d = 0; d < 4; ++d) {
        out.append(QString::fromLatin1(groups[d]));
        const QString manual = QStringLiteral("=") % three_digits(d);
        for (int k = 1; k <= num(organ().divisions[static_cast<size_t>(d)].selected_stop_count); ++k) {
            ++j;
            out.append(QStringLiteral("StopManual") % three_digits(j) % manual);
            out.append(QStringLiteral("StopNumber") % three_digits(j) % QStringLiteral("=") % sign % three_digits(k));
        }
    }
}

void write_general(section_buffer& out, int i, int n)
{
    const general_look look = look_of_general(i, n);
    out.append(QStringLiteral("[general") % three_digits(i) % QStringLiteral("]"));
    out.append(look.name_line);
    out.append(QStringLiteral("Comments="));
    out.append(QStringLiteral("ShortcutKey="));
    // Taken from a separate counter, which must equal the sum of the four divisions' selected
    // stops, since the lines below are counted from those.
    out.append(QStringLiteral("NumberOfStops=") % plain(organ().counters.total_stops));
    write_general_stops(out, look.sign);
    out.append(QStringLiteral("NumberOfCouplers=0"));
    out.append(QStringLiteral("CouplerManual001=000"));
    out.append(QStringLiteral("CouplerNumber001=-001"));
    out.append(QStringLiteral("NumberOfTremulants=0"));
    out.append(QStringLiteral("NumberOfDivisionalCouplers=0"));
    out.append(QStringLiteral("DispLabelColour=") % look.colour);
    out.append(QStringLiteral("DispLabelFontSize=Large"));
    out.append(QStringLiteral("Displayed=Y"));
    out.append(QStringLiteral("DispImageNum=1"));
    // Ten buttons to a row: general 10 is row 100, column 10, and general 11 starts row 101 at
    // column 1.
    out.append(QStringLiteral("DispButtonRow=") % plain(100 + (i - 1) / 10));
    out.append(QStringLiteral("DispButtonCol=") % plain((i - 1) % 10 + 1));
    out.append(QStringLiteral("MIDIProgramChangeNumber=") % plain(98 + i));
    out.append(QStringLiteral("DispKeyLabelOnLeft=Y"));
    out.append(QStringLiteral(" "));
}

}  // namespace

// Adds to `div_list` without clearing it, because each division calls this in turn; build_odf
// empties the buffer once before the first. An unset or zero count adds nothing.
void write_divisionals(int row, const maybe_int& count, const maybe_int& selected)
{
    section_buffer& out = organ().buffer(div_list);
    const divisional_block block = block_for_row(row);
    for (int i = 1; i <= num(count); ++i)
        write_divisional(out, row, i, block, selected);
}

void write_generals()
{
    section_buffer& out = organ().buffer(General_list);
    const maybe_int& n = organ().main.generals_count;
    // Cleared here, unlike the divisionals' buffer, because one call writes all the generals.
    out.clear();
    append_framed_title(out, QStringLiteral("; ") % plain(n) % QStringLiteral(" GENERALS"));
    for (int i = 1; i <= num(n); ++i)
        write_general(out, i, num(n));
}

}  // namespace talverne
