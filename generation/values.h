#pragma once
// The value conventions of the organ description: a shared field starts unset,
// which counts as 0 and is written as empty text; numbers in the file are written
// plain, in two digits or in three digits.

#include <QString>
#include <QStringView>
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

// A whole number as a file gives it: an optional sign and any count of digits,
// with blanks (space, tab) around; leading zeros allowed.
struct whole_number {
    bool negative = false;
    QString digits;           // without leading zeros, "0" for zero
    long long magnitude = 0;  // held at whole_number_beyond when larger

    // The value when it lies in [lo, hi]; one beyond the range is out of it.
    std::optional<int> within(int lo, int hi) const;
    // The value held to [lo, hi].
    int held_to(int lo, int hi) const;
    // The sign and the digits, zero-filled to at least `width` digits.
    QString padded(int width) const;
};

// Larger than any number the program takes, and far from overflowing.
constexpr long long whole_number_beyond = 1'000'000'000'000'000'000LL;

// The whole number that `text` holds, or nothing when it holds none.
std::optional<whole_number> read_whole_number(QStringView text);

// The value of a whole number in [lo, hi]; nothing when `text` holds none or it is out of range.
std::optional<int> whole_number_in(QStringView text, int lo, int hi);

// A settings value for a knob: a whole number, or a number with a fractional part
// rounded half to even, held against [lo, hi]; nothing when unusable.
std::optional<int> knob_setting(const QString& text, int lo, int hi);

}  // namespace talverne
