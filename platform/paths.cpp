/*
 * Turns paths with backslashes and inexact letter case into ones that open on this system.
 * open_path() takes the whole route: native_path() settles the separators, a relative path is
 * joined to program_folder(), and resolve_path() then matches letter case against the disk.
 * resolve_path() splits at "/" only, so a path has to be native before it gets there.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace talverne {

namespace {

QString& folder_override()
{
    static QString f;
    return f;
}

// The entry of `folder` named `name` ignoring letter case; the exact name wins,
// then the first match in sorted order so the choice never depends on the disk.
QString matching_entry(const QString& folder, const QString& name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

}  // namespace

QString program_folder()
{
    if (!folder_override().isEmpty())
        return folder_override();
    // applicationDirPath() needs the application object; until one exists the current folder
    // stands in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QStringLiteral(".");
}

void set_program_folder(const QString& folder) { folder_override() = folder; }

QString native_path(const QString& p)
{
    QString out;
    out.reserve(p.size());
    for (QChar c : p) {
        if (c == QLatin1Char('\\'))
            c = QLatin1Char('/');
        // Looking at the output rather than the input folds mixed runs too: "a\/\b" becomes "a/b".
        if (c == QLatin1Char('/') && out.endsWith(QLatin1Char('/')))
            continue;
        out.append(c);
    }
    return out;
}

QString join_path(const QString& folder, const QString& name)
{
    return native_path(folder + QLatin1Char('\\') + name);
}

QString resolve_path(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString found = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        QString entry = part;
        if (part != QLatin1String(".") && part != QLatin1String("..")) {
            entry = matching_entry(found, part);
            // One component without a match gives back the whole path as it came, never a
            // half-corrected one.
            if (entry.isEmpty())
                return path;
        }
        // No separator goes before the first part: it would turn a relative path into an absolute
        // one, or double the root's "/".
        if (!found.isEmpty() && !found.endsWith(QLatin1Char('/')))
            found += QLatin1Char('/');
        found += entry;
    }
    // The split dropped a trailing separator, so it is put back.
    if (path.endsWith(QLatin1Char('/')))
        found += QLatin1Char('/');
    return found;
}

QString open_path(const QString& windows_style_path)
{
    const QString path = native_path(windows_style_path);
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return resolve_path(path);
    return resolve_path(join_path(program_folder(), path));
}

bool file_exists(const QString& path)
{
    const QString p = open_path(path);
    if (p.isEmpty() || !QFileInfo(p).isFile())
        return false;
    QFile f(p);
    // Existing is not enough: opening the file also tests the right to read it.
    return f.open(QIODevice::ReadOnly);
}

}  // namespace talverne
