#pragma once
// The INI reader behind `read_ini_value`, in place of the Windows profile API:
// section and key names match ignoring letter case, lines beginning with ";" are
// comments, the value loses the blanks around it (and one pair of matching
// quotes) and is cut to 127 characters. A missing file, section or key gives
// empty text; nothing here ever fails.

#include <QByteArray>
#include <QString>

namespace talverne {

constexpr int ini_value_limit = 127;

// The value of `key` in `section` of the file at `file_path` (a native path; a
// missing file is looked up again ignoring letter case). Anything but a regular
// file (a folder, a pipe, a device) reads as missing, and the reading never
// waits on one. A file that has not changed for a second is parsed once and its
// values kept while it stays as it is; one changed more recently is read anew
// at every call, since file times are too coarse to tell its rewrites apart.
QString read_ini_string(const QString& section, const QString& key, const QString& file_path);

// The same on the file's bytes: UTF-8 when valid, else Windows-1252; a UTF-16
// file with its byte order mark is read too.
QString ini_value_in(const QByteArray& file_bytes, const QString& section, const QString& key);

// Tests: the wall clock that tells whether a file has settled (null: the real
// one), and how many times a file's bytes have been read and decoded so far.
void set_ini_file_clock(long long (*now_ns)());
long long ini_file_reads();

}  // namespace talverne
