#include "platform/letter_case.h"

#include <QChar>

namespace talverne {

namespace {

// `text` with every code point mapped by `map` (a one-to-one mapping); a code
// point whose image needs another count of UTF-16 units stays as it is.
template <class Map>
QString mapped(QStringView text, Map map)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        const char32_t m = map(c);
        if (QChar::requiresSurrogates(m) == (units == 2)) {
            if (units == 2) {
                out += QChar(QChar::highSurrogate(m));
                out += QChar(QChar::lowSurrogate(m));
            } else {
                out += QChar(static_cast<char16_t>(m));
            }
        } else {
            out += text.mid(i, units);
        }
        i += units;
    }
    return out;
}

}  // namespace

QString upper_cased(QStringView text)
{
    return mapped(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString lower_cased(QStringView text)
{
    return mapped(text, [](char32_t c) { return QChar::toLower(c); });
}

QString case_folded(QStringView text)
{
    return mapped(text, [](char32_t c) { return QChar::toCaseFolded(c); });
}

}  // namespace talverne
