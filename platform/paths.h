#pragma once
// The program's folder and the joining of paths that the program opens. A "\" in
// a root or name read from a file counts as a separator here, and a missing file
// is looked up again ignoring letter case, component by component.

#include <QString>

namespace talverne {

// The folder of the executable (tests may point it elsewhere; empty text puts
// back the executable's folder).
QString program_folder();
void set_program_folder(const QString& folder);

// Joins the parts as the Windows program did with "\" and turns every "\" and
// "/" into this platform's separator; runs of separators count as one.
QString native_path(const QString& windows_style_path);

// `folder` + "\" + `name`, made native.
QString join_path(const QString& folder, const QString& name);

// The path of an existing file or folder that matches `path` ignoring letter case
// in each component, or `path` itself when it exists or nothing matches.
QString resolve_path(const QString& path);

// A path as the program wrote it, ready to open: native_path, a relative path
// taken from the program folder (not from the current folder, which depends on
// how the program was started), then resolve_path. Empty text stays empty.
QString open_path(const QString& windows_style_path);

// Whether a file can be opened for reading (the path as for open_path).
bool file_exists(const QString& path);

}  // namespace talverne
