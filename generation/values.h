#pragma once
// The value conventions of the organ description: a shared field starts unset,
// which counts as 0 and is written as empty text; numbers in the file are written
// plain, in two digits or in three digits.

#include <QString>
#include <optional>

namespace talverne {

// A whole-number field that may still be unset.
using maybe_int = std::optional<int>;

// Unset counts as 0.
inline int num(const maybe_int& v) { return v.value_or(0); }

// Zero-filled on the left to at least `width` digits; unset gives empty text.
QString padded(int v, int width);

// Plain decimal; unset gives empty text.
inline QString plain(int v) { return padded(v, 1); }
inline QString plain(const maybe_int& v) { return v ? plain(*v) : QString(); }
inline QString three_digits(int v) { return padded(v, 3); }
inline QString two_digits(int v) { return padded(v, 2); }
inline QString three_digits(const maybe_int& v) { return v ? three_digits(*v) : QString(); }
inline QString two_digits(const maybe_int& v) { return v ? two_digits(*v) : QString(); }

// A text that holds exactly one whole number (blanks around it allowed).
std::optional<int> whole_number(const QString& text);

// A settings value for a knob: a whole number, or a number with a fractional part
// rounded half to even, held against [lo, hi]; nothing when unusable.
std::optional<int> knob_setting(const QString& text, int lo, int hi);

}  // namespace talverne
