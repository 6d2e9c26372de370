#pragma once
// The program's folder and the joining of paths that the program opens. A "\" in
// a root or name read from a file counts as a separator here, and a missing file
// is looked up again ignoring letter case, component by component.

#include <QString>

namespace talverne {

// The folder of the executable (tests may point it elsewhere).
QString program_folder();
void set_program_folder(const QString& folder);

// Joins the parts as the Windows program did with "\" and turns every "\" and
// "/" into this platform's separator.
QString native_path(const QString& windows_style_path);

// The path of an existing file or folder that matches `path` ignoring letter case
// in each component, or `path` itself when nothing better is found.
QString resolve_path(const QString& path);

// Whether a file can be opened for reading (after resolve_path).
bool file_exists(const QString& path);

}  // namespace talverne
