// Console labels (one per built division, then the free labels) into
// `Label_list`, and the expression enclosures into `Enclosure_List`.
#include "generation/labels_and_enclosures.h"

#include "generation/organ_description.h"

namespace talverne {

namespace {

// Each string becomes one line of the buffer, so an empty QString() in the list gives a blank
// line.
void append_all(section_buffer& buffer, std::initializer_list<QString> lines)
{
    for (const QString& line : lines)
        buffer.append(line);
}

// A label's number is the count written so far in this build, plus one.
QString label_heading()
{
    // Only reads the counter: with 4 labels written this names label 5, and stays at 5 until
    // count_one_label() runs.
    return QStringLiteral("[LABEL") + three_digits(num(organ().counters.label_count) + 1) + QStringLiteral("]");
}

// Goes after a label's lines are appended. Without it the next heading would repeat the same
// number.
void count_one_label()
{
    auto& count = organ().counters.label_count;
    count = num(count) + 1;
}

// The MIDI input is one above the enclosure number, so enclosure 1 listens on input 2 and
// enclosure 3 on input 4.
void append_enclosure(section_buffer& buffer, int number)
{
    append_all(buffer, {QStringLiteral("[Enclosure") + three_digits(number) + QStringLiteral("]"),
                        QStringLiteral("Name = Expression"), QStringLiteral("AmpMinimumLevel = 10"),
                        QStringLiteral("MIDIInputNumber = ") + plain(number + 1)});
}

}  // namespace

// The Y flag comes before the X flag in the parameters, while the file lines put X first. Both are
// plain strings, so swapped arguments would compile unnoticed.
void write_division_label(const QString& label_text, const QString& free_y_flag, const QString& free_x_flag,
                          const QString& label_column, const QString& x_position, const QString& y_position)
{
    auto& buffer = organ().buffer(Label_list);
    const int written = num(organ().counters.label_count);
    // A count of 0 marks the first label of a build, which also opens the section with its title.
    // write_organ_section() sets that 0, so it has to run before the labels.
    if (written == 0)
        append_all(buffer, {QString(), separator_line(), QStringLiteral("; LABELS SECTION"), separator_line()});
    // Without a column of its own, a label takes the number of labels already written: the third
    // label gets column 2.
    const QString column = label_column.isEmpty() ? plain(written) : label_column;
    append_all(buffer, {label_heading(),
                        QStringLiteral("Name=") + label_text,
                        QStringLiteral("FreeXPlacement=") + free_x_flag,
                        QStringLiteral("FreeYPlacement=") + free_y_flag,
                        QStringLiteral("DispDrawstopCol=") + column,
                        QStringLiteral("DispSpanDrawstopColToRight=N "),
                        QStringLiteral("DispXpos=") + x_position,
                        QStringLiteral("DispYpos=") + y_position,
                        QStringLiteral("DispAtTopOfDrawstopCol=Y "),
                        QStringLiteral("DispLabelColour=Dark Green"),
                        QStringLiteral("DispLabelFontSize=Normal"),
                        QStringLiteral("DispImageNum=1 "),
                        QString()});
    // Counted last, because label_heading() above and the column fallback both work from the count
    // before this label.
    count_one_label();
}

// Continues the numbering of the division labels and writes no section title itself. Entries
// without text are skipped and use up no number, by the same test count_labels() applies to the
// declared total.
void write_free_labels()
{
    auto& buffer = organ().buffer(Label_list);
    for (const auto& label : organ().console.free_labels) {
        if (label.label_text.isEmpty())
            continue;
        // The column stays empty here: both free placement flags are on and the label is given by
        // its X and Y position.
        append_all(buffer, {label_heading(),
                            QStringLiteral("Name=") + label.label_text,
                            QStringLiteral("FreeXPlacement=y"),
                            QStringLiteral("FreeYPlacement=Y"),
                            QStringLiteral("DispDrawstopCol="),
                            QStringLiteral("DispSpanDrawstopColToRight=N "),
                            QStringLiteral("DispXpos=") + label.label_x,
                            QStringLiteral("DispYpos=") + label.label_y,
                            QStringLiteral("DispAtTopOfDrawstopCol=Y "),
                            QStringLiteral("DispLabelColour=Dark green"),
                            QStringLiteral("DispLabelFontSize=Large"),
                            QStringLiteral("DispImageNum=1 ")});
        count_one_label();
    }
}

void write_enclosures()
{
    auto& buffer = organ().buffer(Enclosure_List);
    // Rebuilt from nothing on each call, so a second build does not add to the enclosures of the
    // first.
    buffer.clear();
    append_all(buffer, {QString(), separator_line(), QStringLiteral("; ENCLOSURE Section."), separator_line(),
                        QStringLiteral("Supprimez cette section si vous n'avez pas de boites d'expression")});
    // The first enclosure is written even when none is chosen.
    append_enclosure(buffer, 1);
    const int chosen = num(organ().console.enclosure_count);
    // Enclosure 1 is already written, and 3 is the upper limit: a choice of 0 or 1 adds nothing, 2
    // adds one, and 5 still stops at enclosure 3.
    for (int number = 2; number <= 3 && number <= chosen; ++number) {
        buffer.append(QString());
        append_enclosure(buffer, number);
    }
}

}  // namespace talverne
