/*
 * Asks the user for an existing file through Qt's dialog and hands back its bare name, or nothing
 * on cancel, after turning the caller's '|'-separated filter into Qt's form.
 */
#include "windows/qt_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace talverne {

namespace {

// "(*.pipes)|*.pipes", pairs of shown text and pattern, as Qt's filter lines.
QStringList qt_filters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // "(*.pipes)|*.pipes" stays "(*.pipes)", as the text already holds its pattern;
    // "Listes|*.pipes" becomes "Listes (*.pipes)". A last part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& shown = parts[i];
        const QString pattern = QLatin1Char('(') + parts[i + 1] + QLatin1Char(')');
        out << (shown.contains(pattern) ? shown : shown + QLatin1Char(' ') + pattern);
    }
    // A filter without '|' forms no pair and is passed on whole.
    if (out.isEmpty())
        out << filter;
    return out;
}

class qt_file_dialog : public file_dialog_service {
public:
    std::optional<QString> ask_open_file(const QString& initial_folder, const QString& default_suffix,
                                         const QString& filter) override
    {
        QFileDialog dialog(QApplication::activeWindow(), QString(), initial_folder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(default_suffix);
        dialog.setNameFilters(qt_filters(filter));
        // exec() blocks until the dialog closes; the caller must handle the empty result.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        // The file title only: stop lists are always read from "listes".
        return QFileInfo(dialog.selectedFiles().constFirst()).fileName();
    }
};

}  // namespace

std::unique_ptr<file_dialog_service> make_qt_file_dialog() { return std::make_unique<qt_file_dialog>(); }

}  // namespace talverne
