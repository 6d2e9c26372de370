#pragma once
// One INI file parsed for lookups: the section headers are found once, and a
// section's keys are indexed the first time one is asked for. Gives exactly what
// a scan of the file from its top would give: the first of repeated keys wins
// across repeated sections.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace talverne {

class ini_file {
public:
    // The file's bytes: UTF-8 when valid, else Windows-1252; a UTF-16 file with
    // its byte order mark is read too; NULs drop out. A UTF-8 byte order mark at
    // the start of the file or of a line is no text, however the rest is read.
    explicit ini_file(QByteArray file_bytes);

    QString value(const QString& section, const QString& key);

    // The file's bytes as they were given, when the parse works on them as they
    // are (no other encoding, no NUL): a later read can then be compared with
    // them. Null otherwise.
    const QByteArray* file_bytes() const { return text_is_file_ ? &text_ : nullptr; }

private:
    // A key's line: the hash of its folded key, and where the line begins. The
    // index holds no text of its own, so a large section costs little beside
    // the file's bytes.
    struct key_line {
        quint32 hash;
        quint32 line;
    };
    struct section {
        QList<std::pair<qsizetype, qsizetype>> bodies;  // [begin, end) of each time it appears
        std::optional<std::vector<key_line>> keys;      // by hash, in file order within one hash
    };

    QString decoded(QByteArrayView piece) const;
    void find_sections(qsizetype begin);
    const std::vector<key_line>& keys_of(section& s) const;
    QString folded_key(QByteArrayView key_line) const;
    std::optional<QString> value_at(quint32 line, const QString& folded) const;

    QByteArray text_;  // UTF-8, or Windows-1252 when `utf8_` is false
    bool utf8_ = true;
    bool text_is_file_ = true;
    QHash<QString, section> sections_;  // by folded name
};

}  // namespace talverne
