// The stop name's MIDI key: one keyword table per division, read top to bottom;
// every matching row overwrites the result, so the last match decides.
#include "generation/stop_midi_key.h"

#include "platform/letter_case.h"

#include <array>
#include <span>

namespace talverne {

namespace {

// The name must contain `word` and, when given, `feet` (each anywhere, in any order).
struct key_rule {
    // Compared with the lower-cased name, so a capital letter here would keep the row from ever
    // matching.
    const char16_t* word;
    const char16_t* feet;  // nullptr: no second text
    int key;
};

// Both spellings of the flute are listed as two rows of the same key.
#define FLUTE(feet, key) {u"flute", feet, key}, {u"fl\u00fbte", feet, key}

// A row's place matters as much as its text. "contre bomb" must stay below "bomb": the name
// "contre bombarde" matches both, taking 2 first and then 7.
constexpr key_rule pedal_rules[] = {
    {u"basson", nullptr, 1},    {u"bomb", nullptr, 2},       {u"bourd", u"8", 3},       {u"bourd", u"16", 4},
    {u"clairon", nullptr, 5},   {u"contreba", nullptr, 6},   {u"contre bomb", nullptr, 7}, {u"fl", u"4", 8},
    {u"fl", u"8", 9},           {u"fl", u"16", 10},          {u"mix", nullptr, 11},     {u"mon", u"4", 12},
    {u"mon", u"8", 13},         {u"mon", u"16", 14},         {u"prin", u"4", 12},       {u"prin", u"8", 13},
    {u"prin", u"16", 14},       {u"prin", u"32", 15},        {u"quint", nullptr, 16},   {u"tromp", nullptr, 18},
    {u"violo", nullptr, 19},
};

// Where two words can share a name, the lower row names the stop: "viole de gambe" takes 33 from
// "gambe" and then 47 from "viol". Moving either row past the other would change that key.
constexpr key_rule grand_orgue_rules[] = {
    {u"bomb", nullptr, 20},      {u"bourd", u"8", 21},        {u"bourd", u"16", 22},     {u"doubl", nullptr, 28},
    {u"clairon", nullptr, 23},   {u"clarin", nullptr, 24},    {u"cornet", nullptr, 25},  {u"crom", nullptr, 26},
    {u"bouch", nullptr, 27},     {u"diapa", nullptr, 40},     {u"dulci", nullptr, 29},   FLUTE(u"2", 49),
    FLUTE(u"4", 30),             FLUTE(u"8", 31),             {u"fourni", nullptr, 32},  {u"gambe", nullptr, 33},
    {u"grosse qu", nullptr, 34}, {u"gemshorn", nullptr, 35},  {u"chamoi", nullptr, 35},  {u"mixt", nullptr, 36},
    {u"montre", u"16", 41},      {u"princ", u"16", 41},       {u"montre", u"8", 40},     {u"princ", u"8", 40},
    {u"nas", nullptr, 37},       {u"plein", nullptr, 38},     {u"prest", nullptr, 39},   {u"quintat", u"16", 43},
    {u"quintat", u"8", 42},      {u"sali", nullptr, 44},      {u"tibia", nullptr, 45},   {u"tromp", nullptr, 46},
    {u"viol", nullptr, 47},
};

// The fraction rows stand below the flutes because a bare "2" is also found inside "2/3": "flute 2
// 2/3" takes 65 and then 71. A name without its fraction can still reach the same key by its word,
// as "larig" does beside "1/3".
constexpr key_rule positif_rules[] = {
    {u"basso", nullptr, 51},     {u"bomb", nullptr, 52},      {u"bourd", u"8", 53},      {u"bourd", u"16", 54},
    {u"doubl", nullptr, 55},     {u"clairon", nullptr, 56},   {u"clarin", nullptr, 57},  {u"cloch", nullptr, 58},
    {u"nuit", nullptr, 59},      {u"cornet", nullptr, 60},    {u"crom", nullptr, 61},    {u"cymb", nullptr, 62},
    {u"dulcia", u"4", 63},       {u"dulcia", u"8", 64},       FLUTE(u"2", 65),           FLUTE(u"4", 66),
    FLUTE(u"8", 67),             {u"fourni", nullptr, 68},    {u"gambe", nullptr, 69},   {u"1/3", nullptr, 70},
    {u"larig", nullptr, 70},     {u"2/3", nullptr, 71},       {u"nasar", nullptr, 71},   {u"picco", nullptr, 72},
    {u"plein", nullptr, 73},     {u"prest", nullptr, 74},     {u"principal 2", nullptr, 75}, {u"quarte", nullptr, 76},
    {u"quintaton", nullptr, 77}, {u"sali", nullptr, 78},      {u"tierce", nullptr, 79},  {u"3/5", nullptr, 79},
    {u"tromp", nullptr, 80},     {u"unda", nullptr, 81},      {u"violon", nullptr, 82},  {u"humaine", nullptr, 83},
};

// "basson hautbois" takes 86 and then 96, and "viole celeste" takes 106 and then 107. The text
// "leste" leaves out the start of the word, so it is found whether or not the first e of "celeste"
// carries an accent.
constexpr key_rule recit_rules[] = {
    {u"basso", nullptr, 86},     {u"fag", nullptr, 86},       {u"bourdon", nullptr, 87}, {u"anglais", u"8", 88},
    {u"anglais", u"16", 89},     {u"nuit", nullptr, 90},      {u"dulciane", nullptr, 91}, {u"flageo", nullptr, 92},
    FLUTE(u"4", 93),             FLUTE(u"8", 94),             {u"gambe", nullptr, 95},   {u"salic", nullptr, 95},
    {u"fugara", nullptr, 95},    {u"hautb", nullptr, 96},     {u"oboe", nullptr, 96},    {u"octav", nullptr, 97},
    {u"prest", nullptr, 98},     {u"plein", nullptr, 99},     {u"1/3", nullptr, 100},    {u"2/3", nullptr, 101},
    {u"sesqu", nullptr, 102},    {u"siffl", nullptr, 103},    {u"tierce", nullptr, 104}, {u"3/5", nullptr, 104},
    {u"tromp", nullptr, 105},    {u"viole", nullptr, 106},    {u"leste", nullptr, 107},  {u"huma", nullptr, 108},
};

#undef FLUTE

// Indexed by division number, so the order must stay pedal, grand orgue, positif, recit. The key
// ranges do not overlap (1 to 19, 20 to 49, 51 to 83, 86 to 108), so a key also tells its
// division; a new row should keep to its own range.
constexpr std::array<std::span<const key_rule>, 4> rule_tables = {
    std::span<const key_rule>(pedal_rules), std::span<const key_rule>(grand_orgue_rules),
    std::span<const key_rule>(positif_rules), std::span<const key_rule>(recit_rules)};

bool contains(const QString& name, const char16_t* text)
{
    return name.contains(QStringView(text), Qt::CaseSensitive);
}

// Both texts are plain substrings, not whole words or numbers: "8" is found in "18" as well as in
// "8'".
bool matches(const key_rule& rule, const QString& name)
{
    return contains(name, rule.word) && (rule.feet == nullptr || contains(name, rule.feet));
}

}  // namespace

// Changes the caller's `name` as well as returning the key, and does so before the range check, so
// even an unknown division leaves it lower-cased. The stop walk then writes that lower-cased name
// into the section; a caller that needs the capitals must keep its own copy.
QString stop_midi_key(int division_number, QString& name)
{
    name = lower_cased(name);  // letter by letter, so the name keeps its length
    QString result;
    if (division_number < 0 || division_number >= static_cast<int>(rule_tables.size()))
        return result;
    // The loop runs to the end of the table on purpose: leaving at the first match would hand the
    // choice to the more general rows above.
    for (const key_rule& rule : rule_tables[division_number])
        if (matches(rule, name))
            result = QString::number(rule.key);
    return result;
}

}  // namespace talverne
