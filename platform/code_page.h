#pragma once
// Windows-1252, the code page of the files the Windows program read and wrote,
// and the choice between it and UTF-8 for the files we read.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace talverne {

QString decode_windows_1252(const QByteArray& bytes);

// The bytes of `text` in Windows-1252, or, when some characters have no byte
// there, those characters (each once, in order of appearance) and no bytes.
struct windows_1252_text {
    QByteArray bytes;
    QString unencodable;
    bool ok() const { return unencodable.isEmpty(); }
};
windows_1252_text encode_windows_1252(const QString& text);

// The same without the naming, for the bulk of a file: the bytes of `text`
// written at `out`, which has room for text.size() bytes (never more are
// needed), or false at the first character with no byte, `out` then partly written.
bool encode_windows_1252_into(QStringView text, char* out);

// UTF-8 when the bytes are valid UTF-8 (a byte order mark is dropped),
// Windows-1252 otherwise.
QString decode_utf8_or_windows_1252(const QByteArray& bytes);

}  // namespace talverne
