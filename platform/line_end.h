#pragma once
// Finding where a line ends in the text of a settings file or stop list: at its
// first CR or LF. Both are looked for in one pass over the line's own bytes, so
// a file costs time in proportion to its size whatever its line ends; two
// searches, one for CR and one for LF, would each run to the end of a file that
// has only the other kind, at every line.

#include <QtEndian>

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace talverne {

// The first CR or LF in [p, stop), or `stop`: eight bytes at a time, on any processor.
inline const char* line_end_by_words(const char* p, const char* stop)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    for (; stop - p >= 8; p += 8) {
        // In little-endian order the lowest flagged byte is the first in the text;
        // the bytes above a true hit may be flagged falsely, those below never.
        const quint64 word = qFromLittleEndian<quint64>(p);
        const quint64 cr = word ^ ('\r' * ones);
        const quint64 lf = word ^ ('\n' * ones);
        const quint64 hit = ((cr - ones) & ~cr & highs) | ((lf - ones) & ~lf & highs);
        if (hit != 0)
            return p + std::countr_zero(hit) / 8;
    }
    while (p < stop && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// The same, sixteen bytes at a time where the processor has SSE2 (every x86-64).
inline const char* line_end(const char* p, const char* stop)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; stop - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hit = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (hit != 0)
            return p + std::countr_zero(static_cast<unsigned>(hit));
    }
#endif
    return line_end_by_words(p, stop);
}

}  // namespace talverne
