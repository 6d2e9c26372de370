#pragma once
// One INI file parsed for lookups: the bytes are kept, the section headers are
// found once, and a section's keys are indexed the first time one is asked for.
// Gives exactly what a scan of the file from its top would give: the first of
// repeated keys wins across repeated sections.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace talverne {

class ini_file {
public:
    // The file's bytes: UTF-8 when valid, else Windows-1252; a UTF-16 file with
    // its byte order mark is read too; NULs drop out.
    explicit ini_file(const QByteArray& file_bytes);

    QString value(const QString& section, const QString& key);

private:
    struct section {
        QList<std::pair<qsizetype, qsizetype>> bodies;  // [begin, end) of each time it appears
        std::optional<QHash<QString, QString>> keys;   // folded key -> value, made on first use
    };

    QString decoded(QByteArrayView piece) const;
    void find_sections();
    const QHash<QString, QString>& keys_of(section& s) const;

    QByteArray text_;  // UTF-8, or Windows-1252 when `utf8_` is false
    bool utf8_ = true;
    QHash<QString, section> sections_;  // by folded name
};

}  // namespace talverne
