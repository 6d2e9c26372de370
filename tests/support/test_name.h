#pragma once
// Readable names for the cases of a parameterized suite, made from the cases'
// own texts. GoogleTest takes only letters, digits and "_" in a name.

#include <cctype>
#include <string>
#include <string_view>

namespace talverne::testing {

// ASCII letters and digits kept; every run of anything else (blanks, accents,
// punctuation) becomes one "_", none at either end; an empty result is "_".
inline std::string test_name(std::string_view text)
{
    std::string name;
    bool gap = false;
    for (const char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
            gap = true;
            continue;
        }
        if (gap && !name.empty())
            name += '_';
        gap = false;
        name += c;
    }
    return name.empty() ? std::string("_") : name;
}

}  // namespace talverne::testing
