// The "[ORGAN]" section that opens the file, and the counts it declares.
#include "generation/organ_header.h"

#include "generation/organ_description.h"
#include "platform/clock.h"

#include <QStringList>

namespace talverne {

namespace {

// Written after "InfoFilename= ".
const QString organ_info_address = QStringLiteral("https://talverne.example.org/");

// Any value above 0 counts, so a division is already included while its ticking click is still
// being handled (1), not just once chosen (2).
bool built(int d) { return organ().main.division_boxes[d] > 0; }

// One of the two tremulants is enough. Both flags are read from the settings, independently of
// tremulant_count.
bool has_tremulant_in_use(int d)
{
    const auto& t = organ().divisions[d].tremulants;
    return t[0].tremulant_in_use || t[1].tremulant_in_use;
}

// Counted by the same tests the build driver uses to write the groups.
int windchest_groups_to_write()
{
    // A built division has one windchest group, and a built manual with a tremulant in use has
    // two. Pedal, a manual with a tremulant and a manual without one give 1 + 2 + 1 = 4.
    int n = 0;
    for (int d = pedal_division; d <= recit; ++d)
        if (built(d))
            n += (d != pedal_division && has_tremulant_in_use(d)) ? 2 : 1;
    return n;
}

// Adds up all four divisions, the pedal included, without looking at whether each is built.
int sum_selected_stops()
{
    int n = 0;
    for (const auto& div : organ().divisions)
        n += num(div.selected_stop_count);
    return n;
}

// Starts at the first manual because tremulant counts belong to manuals only. It sums the stored
// counts, not the in-use flags that decide the windchest groups.
int sum_tremulants()
{
    int n = 0;
    for (int d = grand_orgue; d <= recit; ++d)
        n += num(organ().divisions[d].tremulant_count);
    return n;
}

QString year_text() { return QString::number(program_clock().current_year()); }

// Copies counters that must be filled beforehand: the windchest and tremulant totals by
// write_organ_section(), the label total by count_labels(). Nothing is computed here except the Y
// or N for the pedals, which is Y for a value above 0.
QStringList counts_lines()
{
    const auto& o = organ();
    const auto& c = o.counters;
    return {
        QStringLiteral("NumberOfManuals = ") + plain(o.main.manual_count),
        num(o.main.has_pedals) > 0 ? QStringLiteral("HasPedals = Y") : QStringLiteral("HasPedals = N"),
        QStringLiteral("NumberOfGenerals = ") + plain(o.main.generals_count),
        QStringLiteral("NumberOfEnclosures =  ") + plain(o.console.enclosure_count),
        QStringLiteral("NumberOfTremulants = ") + plain(c.total_tremulants),
        QStringLiteral("NumberOfWindchestGroups = ") + plain(c.declared_windchest_groups),
        QStringLiteral("NumberOfReversiblePistons = 0"),
        QStringLiteral("NumberOfLabels = ") + plain(c.declared_labels),
        QStringLiteral("NumberOfDivisionalCouplers = 0"),
    };
}

// The five wood numbers are matched to their lines by position alone: drawstops, console,
// horizontal keys, vertical keys, then the drawstop inset. Reordering the array in the console
// settings would change which background each one sets.
QStringList console_lines()
{
    const auto& o = organ();
    const auto& wood = o.console.wood_numbers;
    return {
        QStringLiteral(" ******* Console ********"),
        QStringLiteral("DispDrawstopBackgroundImageNum = ") + wood[0],
        QStringLiteral("DispConsoleBackgroundImageNum = ") + wood[1],
        QStringLiteral("DispKeyHorizBackgroundImageNum = ") + wood[2],
        QStringLiteral("DispKeyVertBackgroundImageNum = ") + wood[3],
        QStringLiteral("DispDrawstopInsetBackgroundImageNum = ") + wood[4],
        QStringLiteral("DispScreenSizeHoriz =  ") + o.main.screen_size_horiz,
        QStringLiteral("DispScreenSizeVert = ") + o.main.screen_size_vert,
        QStringLiteral("DispControlLabelFont = Arial"),
        QStringLiteral("DispShortcutKeyLabelFont = Arial"),
        QStringLiteral("DispShortcutKeyLabelColour = Yellow"),
        QStringLiteral("DispGroupLabelFont=Times New Roman"),
    };
}

// The four grid counts come from count_grid_layout(), which has to run after the last change to
// the layout and before this section is written, or the header declares an outdated console size.
QStringList drawstop_lines()
{
    const auto& o = organ();
    const auto& c = o.counters;
    // The extra button rows use whole-number division plus one: 0 to 9 generals give 1 row, 10
    // give 2 and 25 give 3.
    return {
        QStringLiteral(" ******* Drawstops dans jambages droit et gauche ********"),
        QStringLiteral("DispDrawstopCols = ") + plain(c.grid_cols),
        QStringLiteral("DispDrawstopRows = ") + plain(c.grid_rows),
        QStringLiteral("DispDrawstopColsOffset = n"),
        QStringLiteral("DispDrawstopOuterColOffsetUp = Y"),
        QStringLiteral(" ******* Boutons  ********"),
        QStringLiteral("DispExtraButtonRows = ") + plain(num(o.main.generals_count) / 10 + 1),
        QStringLiteral("DispPairDrawstopCols = N"),
        QStringLiteral(" ******* drawstops au dessus des calviers ********"),
        QStringLiteral("DispExtraDrawstopRows = ") + plain(c.grid_extra_rows),
        QStringLiteral("DispExtraDrawstopCols = ") + plain(c.grid_extra_cols),
        QStringLiteral("DispExtraDrawstopRowsAboveExtraButtonRows=Y"),
        QStringLiteral("DispTrimAboveExtraRows = Y"),
    };
}

// All fixed text except the last line, which carries the organ volume from the console settings.
QStringList button_and_misc_lines()
{
    return {
        QStringLiteral(" ******* Boutons Divisionals ********"),
        QStringLiteral("DispButtonCols =10 "),
        QStringLiteral("DispButtonsAboveManuals = N"),
        QStringLiteral("DispTrimAboveManuals = Y"),
        QStringLiteral("DispTrimBelowManuals = N"),
        QStringLiteral("DispExtraPedalButtonRow = Y"),
        QStringLiteral("DispExtraPedalButtonRowOffset = N"),
        QStringLiteral("DispExtraPedalButtonRowOffsetRight = Y"),
        QStringLiteral(" ******* Divers ********"),
        QStringLiteral("DivisionalsStoreTremulants = N"),
        QStringLiteral("DivisionalsStoreIntermanualCouplers = N"),
        QStringLiteral("DivisionalsStoreIntramanualCouplers = N"),
        QStringLiteral("GeneralsStoreDivisionalCouplers = N"),
        QStringLiteral("CombinationsStoreNonDisplayedDrawstops = N"),
        QStringLiteral("NumberOfFrameGenerals = 0"),
        QStringLiteral("HighestSampleFormat = Stereo"),
        QStringLiteral("AmplitudeLevel = ") + plain(organ().console.organ_volume),
    };
}

QStringList header_lines()
{
    QStringList lines = {
        QStringLiteral("[ORGAN]"),
        QStringLiteral("HauptwerkOrganFileFormatVersion = 1.21"),
        QStringLiteral("ChurchName=Dravel virtual church"),
        QStringLiteral("ChurchAddress=Castelnor"),
        QStringLiteral("OrganBuilder=Dravel anselme"),
        QStringLiteral("OrganBuildDate = ") + year_text(),
        QStringLiteral("OrganComments=normalTuning"),
        QStringLiteral("RecordingDetails=stéréo"),
        QStringLiteral("InfoFilename= ") + organ_info_address,
    };
    // The groups follow the [ORGAN] heading directly, as all of these lines belong to that one
    // section.
    lines << counts_lines() << console_lines() << drawstop_lines() << button_and_misc_lines();
    return lines;
}

}  // namespace

// Must run before write_organ_section(), which puts this total into the header. It predicts the
// labels instead of counting written ones: with the pedal and two manuals built and one free label
// filled in, it gives 4.
void count_labels()
{
    int n = 0;
    for (int d = pedal_division; d <= recit; ++d)
        if (built(d))
            ++n;
    for (const auto& label : organ().console.free_labels)
        if (!label.label_text.isEmpty())
            ++n;
    organ().counters.declared_labels = n;
}

void write_organ_section()
{
    auto& c = organ().counters;
    // These totals are set before header_lines() is called below, because counts_lines() reads
    // them from the counters.
    c.declared_windchest_groups = windchest_groups_to_write();
    c.total_stops = sum_selected_stops();
    c.total_tremulants = sum_tremulants();

    auto& buffer = organ().buffer(Organ_list);
    // Emptied first so that a repeated build replaces the header.
    buffer.clear();
    for (const QString& line : header_lines())
        buffer.append(line);
    // Restarts the label numbering for this build. write_division_label() takes 0 as the sign to
    // write the section title, so the labels must come after this call.
    c.label_count = 0;
}

}  // namespace talverne
