#include "platform/line_end.h"

#include <gtest/gtest.h>

#include <string>

namespace talverne {
namespace {

const char* first_break(const char* p, const char* stop)
{
    while (p < stop && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Every start and length over a text with CR, LF and their near misses (bytes
// one bit away, and the same bytes with the high bit set) at all places: the
// searches must stop at the first CR or LF, never before, never past the end.
TEST(LineEnd, StopsAtTheFirstCrOrLfAndNeverPastTheEnd)
{
    const std::string fillers = std::string("x\x0C\x0E\x0B\x8D\x8A\xFF\x00", 8) + "\xE2\x80\xA8";
    for (const char line_break : {'\r', '\n'}) {
        for (std::size_t at = 0; at < 40; ++at) {
            std::string text;
            for (std::size_t i = 0; i < 48; ++i)
                text += i == at ? line_break : fillers[(i * 7 + at) % fillers.size()];
            for (std::size_t begin = 0; begin < text.size(); ++begin) {
                for (std::size_t end = begin; end <= text.size(); ++end) {
                    const char* p = text.data() + begin;
                    const char* stop = text.data() + end;
                    const char* want = first_break(p, stop);
                    ASSERT_EQ(line_end(p, stop), want) << "break at " << at << ", text [" << begin << ", " << end << ")";
                    ASSERT_EQ(line_end_by_words(p, stop), want) << "break at " << at << ", [" << begin << ", " << end << ")";
                }
            }
        }
    }
}

}  // namespace
}  // namespace talverne
