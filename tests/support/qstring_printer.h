#pragma once
// Readable QString values in failure messages. GoogleTest finds it beside
// QString, in the global namespace.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
