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
// missing file is looked up again ignoring letter case), as the file's bytes
// hold it now. Anything but a regular file (a folder, a pipe, a device), and a
// file larger than 64 MiB, reads as missing, and the reading never waits on one.
//
// A file's parse is kept with its bytes. A later read reads the file again and
// uses the parse only when the bytes are the same; inside one `ini_read_scope`
// it uses it without reading, until the event loop turns.
QString read_ini_string(const QString& section, const QString& key, const QString& file_path);

// The same on the file's bytes: UTF-8 when valid, else Windows-1252; a UTF-16
// file with its byte order mark is read too.
QString ini_value_in(const QByteArray& file_bytes, const QString& section, const QString& key);

// One handler's run of reads, such as the loading of every stop slot: while one
// lives on this thread, and control has not gone back to the event loop since
// it began, a file read once in it is not read again. Nothing can change a file
// that the program itself never writes as far as the reading is concerned, and
// any user action, wait or timer is an event-loop turn that ends the sharing.
class ini_read_scope {
public:
    ini_read_scope();
    ~ini_read_scope();
    ini_read_scope(const ini_read_scope&) = delete;
    ini_read_scope& operator=(const ini_read_scope&) = delete;
};

// Tests: how many times a file's bytes have been parsed so far.
long long ini_file_reads();

}  // namespace talverne
