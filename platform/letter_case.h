#pragma once
// Letter case of names and values read from files, one character at a time: a
// character whose other case would take more characters (German sharp s has
// "SS") keeps its own, so a text never grows past the 127 characters it was cut to.

#include <QString>
#include <QStringView>

namespace talverne {

// `text` upper-cased character by character, as long as it was.
QString upper_cased(QStringView text);

// `text` lower-cased character by character, as long as it was.
QString lower_cased(QStringView text);

// `text` case-folded character by character: two names that match ignoring
// letter case have the same folded form.
QString case_folded(QStringView text);

}  // namespace talverne
