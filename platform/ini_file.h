#pragma once
// One INI file parsed for lookups: the section headers are found once, and a
// section's keys are indexed the first time one is asked for; both take time in
// proportion to the lines they walk. Gives exactly what a scan of the file from
// its top would give: the first of repeated keys wins across repeated sections.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace talverne {

class ini_file {
public:
    // The file's bytes: UTF-8 when valid, else Windows-1252; a UTF-16 file with
    // its byte order mark is read too; NULs drop out. Lines end at CR, LF or
    // CR LF, mixed as they come, and every line costs time in proportion to it.
    // A UTF-8 byte order mark (EF BB BF) at the start of the file, of a line or
    // of a value (after its blanks) is no text, however the rest is read: the
    // file written from these values could not hold one there. Anywhere else
    // inside a line, a key or a section name included, it is text (U+FEFF).
    explicit ini_file(QByteArray file_bytes);

    QString value(const QString& section, const QString& key);

    // The file's bytes as they were given, when the parse works on them as they
    // are (no other encoding, no NUL): a later read can then be compared with
    // them. Null otherwise.
    const QByteArray* file_bytes() const { return text_is_file_ ? &text_ : nullptr; }

private:
    // A line found by the hash of its folded name: a section header by its
    // number in file order, a key line by the offset where it begins. The
    // indexes hold no text of their own, so a file of many sections or keys
    // costs little beside its bytes.
    struct named_line {
        quint32 hash;
        quint32 at;
        auto operator<=>(const named_line&) const = default;
    };
    using line_index = std::vector<named_line>;  // by hash, in file order within one hash

    QString decoded(QByteArrayView piece) const;
    quint32 folded_hash(QByteArrayView name) const;
    QString folded(QByteArrayView name) const;
    void find_sections(qsizetype begin);
    QByteArrayView header_name(quint32 number) const;
    std::optional<quint32> first_header(const QString& folded_name) const;
    const line_index& keys_of(quint32 first_header, const QString& folded_name);
    std::optional<QString> value_at(quint32 line, const QString& folded_key) const;

    QByteArray text_;  // UTF-8, or Windows-1252 when `utf8_` is false
    bool utf8_ = true;
    bool text_is_file_ = true;
    std::vector<quint32> headers_;  // where each "[" of a section header stands, in file order
    line_index sections_;            // the headers by name
    QHash<quint32, line_index> keys_;  // by a section's first header: its keys, once asked for
};

}  // namespace talverne
