// Placeholder until the path layer is built.
#include "platform/paths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace talverne {

namespace {
QString& folder_override()
{
    static QString f;
    return f;
}
}  // namespace

QString program_folder()
{
    if (!folder_override().isEmpty())
        return folder_override();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(".");
}

void set_program_folder(const QString& folder) { folder_override() = folder; }

QString native_path(const QString& p)
{
    QString out = p;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

QString resolve_path(const QString& path) { return path; }

bool file_exists(const QString& path) { return QFileInfo(resolve_path(path)).isFile(); }

}  // namespace talverne
