/*
 * Builds the tremulant text in the trem_list buffer: a framed title first, then one section per
 * call. The header call empties the buffer, so it has to come before the sections; called later,
 * it would drop those already written. A section call only appends, taking its name, number, rates
 * and depth from the arguments and the rest from fixed text.
 */
#include "generation/tremulant_sections.h"

#include "generation/organ_description.h"

namespace talverne {

void write_tremulant_header()
{
    section_buffer& out = organ().buffer(trem_list);
    out.clear();
    append_framed_title(out, QStringLiteral(" Section TREMULANTS"));
}

void write_tremulant_section(const QString& tremulant_name, int tremulant_number, const maybe_int& period,
                             const maybe_int& start_rate, const maybe_int& stop_rate, const maybe_int& amp_mod_depth)
{
    section_buffer& out = organ().buffer(trem_list);
    // The two zeros are fixed and the number is unpadded, which makes three digits for 0 to 9: 3
    // gives [Tremulant003].
    out.append(QStringLiteral("[Tremulant00") + plain(tremulant_number) + QStringLiteral("]"));
    out.append(QStringLiteral("name = ") + tremulant_name);
    out.append(QStringLiteral("Comments ="));
    out.append(QStringLiteral("Period = ") + plain(period));
    out.append(QStringLiteral("StartRate = ") + plain(start_rate));
    out.append(QStringLiteral("StopRate = ") + plain(stop_rate));
    out.append(QStringLiteral("AmpModDepth = ") + plain(amp_mod_depth));
    // Tremulants keep a fixed key and drawstop place; their grid cell is not used.
    out.append(QStringLiteral("StopControlMIDIKeyNumber = 60"));
    out.append(QStringLiteral("DispDrawstopCol = 4"));
    out.append(QStringLiteral("DispDrawstopRow = 1"));
    out.append(QStringLiteral("DispLabelColour = Black"));
    out.append(QStringLiteral("DispLabelFontSize = Normal"));
    out.append(QStringLiteral("Displayed = Y"));
    out.append(QStringLiteral("DispImageNum = 1"));
    out.append(QStringLiteral("DefaultToEngaged = N"));
    out.append(QStringLiteral("DisplayInInvertedState = N"));
    out.append(QStringLiteral("DispKeyLabelOnLeft = Y"));
}

}  // namespace talverne
