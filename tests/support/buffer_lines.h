#pragma once
// Reading what the writers left in the buffers, in a form that fails readably.

#include "generation/organ_description.h"

#include <QLatin1Char>
#include <QString>
#include <QStringList>
#include <string>

namespace talverne::testing {

inline QStringList lines_of(buffer_id id)
{
    QStringList out;
    const section_buffer& b = organ().buffer(id);
    for (int i = 0; i < b.count(); ++i)
        out << b.read(i);
    return out;
}

// One text per buffer, so a failed comparison shows readable lines.
inline std::string joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// The line that opens and closes a section title, spelled out here rather than
// taken from the writers, so a change to theirs shows.
inline const QString sep = QStringLiteral(";") + QString(76, QLatin1Char('#'));

}  // namespace talverne::testing
