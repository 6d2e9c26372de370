#include "generation/organ_description.h"
#include "generation/stop_midi_key.h"

#include <gtest/gtest.h>

namespace talverne {
namespace {

struct key_case {
    int division;
    const char* name;  // UTF-8
    const char* key;   // empty: no row matches
};

// Names chosen so that a later row overrides an earlier one, the two flute
// spellings differ, and rows of another division never apply.
const key_case key_cases[] = {
    {0, "Contre Bombarde 32", "7"},  // "bomb" gives 2, "contre bomb" comes later
    {0, "Bombarde 16", "2"},
    {0, "Bourdon 16", "4"},
    {0, "Bourdon 8", "3"},
    {0, "Bourdon 18", "3"},  // "8" is found inside "18"
    {0, "Flûte 4", "8"},
    {0, "Montre 16", "14"},
    {0, "Principal 32", "15"},
    {0, "Octave 4", ""},
    {0, "Violoncelle 8", "19"},
    {0, "Quintaton 16", "16"},
    {1, "Montre 8", "40"},
    {1, "Diapason 8", "40"},
    {1, "Quintaton 16", "43"},
    {1, "Bourdon", ""},
    {1, "Viole de Gambe 8", "47"},  // "viol" after "gambe"
    {1, "Flute 8", "31"},
    {1, "FLÛTE HARMONIQUE 8", "31"},  // accented capital lower-cased to "û"
    {1, "Flûte 2", "49"},
    {1, "Flûte 4 8", "31"},  // both feet present: the later row wins
    {1, "Flüte 8", ""},        // neither spelling
    {1, "Grosse Quinte", "34"},
    {2, "Nasard 2 2/3", "71"},
    {2, "Flûte 2", "65"},
    {2, "Flûte 2 2/3", "71"},
    {2, "Larigot 1 1/3", "70"},
    {2, "Tierce 1 3/5", "79"},
    {2, "Principal 4", ""},
    {2, "Principal 2", "75"},
    {2, "Voix humaine", "83"},
    {3, "Viole de gambe", "106"},
    {3, "Basson-Hautbois", "96"},
    {3, "Voix céleste", "107"},
    {3, "VOIX CÉLESTE", "107"},
    {3, "Montre 8", ""},
    {3, "Flute 8", "94"},
    {3, "Cor anglais 16", "89"},
    {4, "Montre 8", ""},
    {-1, "Montre 8", ""},
};

TEST(StopMidiKey, RulesOfEachDivision)
{
    for (const auto& c : key_cases) {
        reset_organ();
        QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(stop_midi_key(c.division, name), QString::fromUtf8(c.key)) << c.division << " " << c.name;
    }
}

TEST(StopMidiKey, LeavesTheNameLowerCased)
{
    reset_organ();
    QString name = QString::fromUtf8("Voix CÉLESTE ÀÈÔ 8");
    stop_midi_key(3, name);
    EXPECT_EQ(name, QString::fromUtf8("voix céleste àèô 8"));

    QString unmatched = QString::fromUtf8("Nothing Here");
    EXPECT_EQ(stop_midi_key(1, unmatched), "");
    EXPECT_EQ(unmatched, "nothing here");

    QString outside = QStringLiteral("MONTRE");
    stop_midi_key(7, outside);
    EXPECT_EQ(outside, "montre");

    QString lower = QString::fromUtf8("flûte 4");
    stop_midi_key(0, lower);
    EXPECT_EQ(lower, QString::fromUtf8("flûte 4"));

    // A dotted capital I lower-cased as a whole takes two characters; letter by
    // letter it keeps its own, so a name read from a stop list keeps to its 127.
    QString dotted = QString(127, QChar(0x130));
    stop_midi_key(1, dotted);
    EXPECT_EQ(dotted, QString(127, QChar(0x130)));
    QString mixed = QString::fromUtf8("\xC4\xB0NSTRUMENT Mixture");
    stop_midi_key(1, mixed);
    EXPECT_EQ(mixed, QString::fromUtf8("\xC4\xB0nstrument mixture"));
}

}  // namespace
}  // namespace talverne
