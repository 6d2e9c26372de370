/*
 * Saves the finished section buffers as one new organ file under a randomly numbered name that is
 * not yet in use. The name is built from the stop list's organ name, and a number found taken
 * leads to another draw among those still free. The lines are passed to the file writer as views
 * into the buffers, so the buffers must stay unchanged until the save ends. Every failure ends in
 * a message to the user.
 */
#include "generation/save.h"

#include "generation/organ_description.h"
#include "generation/settings_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/text_file.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace talverne {

namespace {

// Numbers run from 0 to 999.
constexpr int file_numbers = 1000;

void report(const QString& text)
{
    show_message(text, QStringLiteral("Fausse manoeuvre"), message_icon::exclamation);
}

void show_output_path(const QString& path)
{
    organ().output_text = path;
    // The hook is empty until the windows install it, and calling an empty std::function throws.
    if (hooks().set_output_text)
        hooks().set_output_text(path);
}

// The organ name comes from a stop list: it must never lead out of the folder.
QString file_safe_name(QString name)
{
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    return name;
}

// Maps a number to a full path: number 7 gives "TEST7.Organ" without an organ name, and
// "Abc-7.Organ" for the name "Abc".
class file_names {
public:
    file_names(const QString& folder, const QString& organ_name) : folder_(folder), organ_name_(organ_name) {}

    QString path(int n) const
    {
        const QString name = organ_name_.isEmpty()
                                 ? QStringLiteral("TEST") + QString::number(n) + QStringLiteral(".Organ")
                                 : organ_name_ + QLatin1Char('-') + QString::number(n) + QStringLiteral(".Organ");
        return join_path(folder_, name);
    }

private:
    QString folder_;
    QString organ_name_;
};

// Gives 0 to below - 1, and needs below to be at least 1. A random value of 0.5 with 1000 gives
// 500; the min keeps the result in range should the product reach below itself.
int draw_number(int below) { return std::min(below - 1, static_cast<int>(random_unit() * below)); }

// Another n when the drawn one is taken: one draw among the numbers still free.
int redraw(std::vector<bool>& taken, const file_names& names)
{
    // Looks on disk only at numbers not yet known as taken, and records what it finds for later
    // calls. Returns -1 when no number is left.
    std::vector<int> free;
    for (int n = 0; n < file_numbers; ++n) {
        if (!taken[n] && QFileInfo::exists(names.path(n)))
            taken[n] = true;
        if (!taken[n])
            free.push_back(n);
    }
    if (free.empty())
        return -1;
    return free[draw_number(static_cast<int>(free.size()))];
}

// The separator, then every buffer's lines in buffer order, none of them copied.
line_runs file_lines()
{
    // The span points at the separator itself, which works because separator_line() returns a
    // static string that outlives the runs.
    line_runs runs{std::span<const QString>(&separator_line(), 1)};
    for (const section_buffer& buffer : organ().buffers)
        runs.push_back(buffer.run());
    return runs;
}

// Walks the runs, taking each one's length off the index. With a first buffer of 10 lines, index
// 12 becomes 11 after the separator and then 1, the second line of the second buffer.
QString line_at(const line_runs& runs, int index)
{
    for (const line_run& run : runs) {
        if (index < run.count())
            return run.line(index).toString();
        index -= static_cast<int>(run.count());
    }
    return separator_line();  // not reached: the index comes from these runs
}

QString unencodable_message(const text_file_outcome& o, const QString& line)
{
    return QStringLiteral("La ligne ") + QString::number(o.line_index + 1) +
           QStringLiteral(" ne peut pas être écrite dans le fichier : ") + o.characters +
           QStringLiteral(" n'existe pas dans son jeu de caractères (Windows-1252). Rien n'a été écrit.\n") + line;
}

QString all_taken_message(const file_names& names)
{
    return QStringLiteral("Les fichiers ") + names.path(0) + QStringLiteral(" à ") + names.path(file_numbers - 1) +
           QStringLiteral(" existent tous déjà. Rien n'a été écrit.");
}

}  // namespace

void save_odf()
{
    // The join would put the file at the root of the disk.
    if (organ().main.destination_folder.isEmpty())
        return report(QStringLiteral("Aucun dossier de destination n'est choisi. Rien n'a été écrit."));
    const QString organ_name = file_safe_name(read_stop_list_value(QStringLiteral("organ_name"), QStringLiteral("name")));
    const file_names names(open_path(organ().main.destination_folder), organ_name);
    const line_runs lines = file_lines();

    std::vector<bool> taken(file_numbers, false);
    // The first number is drawn blindly, so the scan of all names in redraw() happens only after a
    // clash.
    int n = draw_number(file_numbers);
    for (;;) {
        if (taken[n] || QFileInfo::exists(names.path(n))) {
            taken[n] = true;
            n = redraw(taken, names);
            if (n < 0)
                return report(all_taken_message(names));
        }
        const QString path = names.path(n);
        // Shown before the write, so the path is on display even when writing fails.
        show_output_path(path);
        // With keep, a file that appeared after the check above is reported as target_exists and
        // not overwritten.
        const text_file_outcome outcome = write_text_file(path, lines, existing_target::keep);
        switch (outcome.result) {
        case text_file_outcome::written:
            return;
        case text_file_outcome::target_exists:  // made by someone else since we looked
            // The continue goes back to the for loop, where the mark forces a redraw. Each such
            // pass rules out one more number, so the loop ends.
            taken[n] = true;
            continue;
        case text_file_outcome::unencodable_line:
            return report(unencodable_message(outcome, line_at(lines, outcome.line_index)));
        case text_file_outcome::system_error:
            return report(outcome.error_text);
        }
    }
}

}  // namespace talverne
