// The whole road from the files the program reads to the file it saves: a
// settings file and a stop list in a scratch program folder, the choices a user
// makes in the windows (set straight into the organ description, which the
// windows keep in step with what they show), builds and line edits in any order,
// then one save. Either the saved file holds exactly the separator and the
// buffers' lines, in Windows-1252, with CR LF after every line and nowhere else
// and no NUL; or the save was refused with a message under "Fausse manoeuvre"
// and wrote nothing at all.
//
// The input: the settings file and the stop list first (libFuzzer's
// FuzzedDataProvider strings), then the typed texts; the choices are taken from
// the end of the input, one or two bytes each (make_corpus.py writes seeds).

#include "fuzz_support.h"
#include "generation/build_driver.h"
#include "generation/organ_description.h"
#include "generation/save.h"
#include "generation/settings_file.h"
#include "generation/values.h"
#include "platform/ini_reader.h"
#include "platform/random.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace talverne;
using namespace talverne::fuzzing;

namespace {

std::vector<shown_message> messages;

// --- Windows-1252, spelled out here rather than taken from the code page, so
// that a fault there shows: 0x80..0x9F; the five unused bytes stand for the C1
// controls of the same value, as the program's code page has it.
constexpr std::array<char16_t, 32> high_bytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int byte_for(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    const auto* at = std::find(high_bytes.begin(), high_bytes.end(), c);
    return at == high_bytes.end() ? -1 : static_cast<int>(0x80 + (at - high_bytes.begin()));
}

QString decoded(const QByteArray& bytes)
{
    QString text;
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text += QChar(u >= 0x80 && u <= 0x9F ? high_bytes[u - 0x80] : char16_t(u));
    }
    return text;
}

QByteArray encoded(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes += static_cast<char>(byte_for(c.unicode()));
    return bytes;
}

// The index of the first line with a character Windows-1252 lacks, or -1.
int first_unencodable(const QStringList& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        for (const QChar c : lines[i])
            if (byte_for(c.unicode()) < 0)
                return static_cast<int>(i);
    return -1;
}

// --- what the fuzz bytes give

QByteArray raw(FuzzedDataProvider& in, std::size_t most)
{
    const std::string s = in.ConsumeRandomLengthString(most);
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// What a user types or pastes into a text box: UTF-8 text or, after a byte 1,
// UTF-16 units as they come, lone surrogate halves included.
QString typed(FuzzedDataProvider& in, std::size_t most)
{
    const QByteArray b = raw(in, most);
    if (!b.startsWith('\x01'))
        return QString::fromUtf8(b);
    QString units((b.size() - 1) / 2, Qt::Uninitialized);
    std::memcpy(units.data(), b.constData() + 1, static_cast<std::size_t>(units.size()) * 2);
    return units;
}

// A control the user sets to a value from lo to hi, or leaves alone (nothing).
std::optional<int> knob(FuzzedDataProvider& in, int lo, int hi)
{
    const int v = in.ConsumeIntegralInRange(lo - 1, hi);
    return v < lo ? std::nullopt : std::optional<int>(v);
}

// --- the program folder, the destination and the start-up

const QString program = QStringLiteral("program");
const QString out = QStringLiteral("out");

// A path as a listing of its folder gives it back: clean, and with any text a
// file name cannot hold (a lone surrogate half) as the disk keeps it.
QString as_on_disk(const QString& path) { return QDir::cleanPath(QFile::decodeName(QFile::encodeName(path))); }

QStringList files_below(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << as_on_disk(it.next());
    found.sort();
    return found;
}

// Empties the scratch folder when the input is done, whatever became of it
// (the destination root itself may be a plain file standing for the folder).
struct scratch_cleanup {
    ~scratch_cleanup()
    {
        for (const QString& name : {program, out}) {
            const QString path = scratch().path(name);
            if (QFileInfo(path).isDir())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }
};

int setting_or(const QString& text, int lo, int hi) { return knob_setting(text, lo, hi).value_or(lo); }

// As the start-up leaves the records: knobs from the settings or at their design
// values, the default stop list, sample root and output folder selected.
void start_up(const QByteArray& settings)
{
    scratch().write(program + QStringLiteral("/talverne.ini"), settings);
    read_settings_into_records();
    organ_description& o = organ();
    const app_settings& app = o.app;
    o.console.organ_volume = setting_or(app.organ_volume_setting, 1, 100);
    o.console.enclosure_count = 1;
    o.console.button_style = 1;
    for (int d = 0; d < 4; ++d) {
        division_settings& div = o.divisions[d];
        div.stop_volume = setting_or(app.stop_volume_settings[d], 10, 250);
        div.key_count = d == pedal_division ? setting_or(app.pedal_keys_setting, 12, 32)
                                            : setting_or(app.manual_keys_setting, 24, 61);
        div.tremulants[0].tremulant_name = QStringLiteral("Tremulant");
        div.tremulants[1].tremulant_name = QStringLiteral("Tremulant 2");
    }
    if (const auto d = knob_setting(app.stop_list_default, 1, 7))
        o.main.stop_list_name = app.stop_list_choices[*d - 1];
    o.main.sample_root = app.sample_root_choices[setting_or(app.sample_root_default, 1, 5) - 1];
    o.main.destination_folder = app.destination_choices[knob_setting(app.destination_default, 1, 5).value_or(2) - 1];
    o.main.generals_count = 0;
    o.counters.declared_labels = 0;
    o.counters.recit_manual = 3;
    if (!app.french()) {
        const char* english[] = {"PEDALS", "GREAT", "POSITIV", "SWELL"};
        for (int i = 0; i < 4; ++i)
            o.console.division_labels[i].label_text = QString::fromLatin1(english[i]);
    }
}

// The stop list chosen lies in "listes" under its own name; a name that is not
// one plain file name there is swapped for one, so nothing is read from elsewhere.
void choose_stop_list(FuzzedDataProvider& in, const QByteArray& bytes)
{
    QString& name = organ().main.stop_list_name;
    if (const auto i = knob(in, 0, 6))
        name = organ().app.stop_list_choices[*i];
    if (name.isEmpty())
        return;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".") ||
        name == QLatin1String("..") || QFile::encodeName(name).size() > 200)
        name = QStringLiteral("fuzz.pipes");
    scratch().write(program + QStringLiteral("/listes/") + name, bytes);
}

struct destination {
    QString planted;      // a plain file standing where the folder should be
    QStringList earlier;  // files already there under names the save may draw: links to one file
    ino_t earlier_file = 0;
    bool usable = false;
};

// The output folder chosen, kept below the scratch folder (a ".." never climbs
// out of it), made, left missing or taken by a plain file.
destination choose_destination(FuzzedDataProvider& in)
{
    main_choices& m = organ().main;
    if (const auto i = knob(in, 0, 4))
        m.sample_root = organ().app.sample_root_choices[*i];
    if (const auto i = knob(in, 0, 4))
        m.destination_folder = organ().app.destination_choices[*i];
    static const QRegularExpression up(QStringLiteral("(^|[/\\\\])\\.\\.(?=[/\\\\]|$)"));
    m.destination_folder = scratch().path(out) + QStringLiteral("\\") +
                           QString(m.destination_folder).replace(up, QStringLiteral("\\1__"));

    destination d;
    QString folder = native_path(m.destination_folder);
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
        QDir().mkpath(folder);
        break;
    case 1:
        break;
    default:
        while (folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        QDir().mkpath(QFileInfo(folder).path());
        if (QFile file(folder); file.open(QIODevice::WriteOnly) && file.write("plain") == 5)
            d.planted = as_on_disk(folder);
    }
    d.usable = QFileInfo(folder).isDir();
    return d;
}

// The name the save gives the file: the stop list's organ name, never leading
// out of the folder, or TEST; then the number drawn.
QString file_name_start(const QByteArray& stop_list)
{
    if (organ().main.stop_list_name.isEmpty())
        return QStringLiteral("TEST");
    QString name = ini_value_in(stop_list, QStringLiteral("organ_name"), QStringLiteral("name"));
    if (name.isEmpty())
        return QStringLiteral("TEST");
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return (name == QLatin1String(".") || name == QLatin1String("..") ? QStringLiteral("_") : name) +
           QLatin1Char('-');
}

const QByteArray earlier_text = "kept";

ino_t inode_of(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Earlier saves under names the save may draw: mostly none; now and then one to
// eight from the number the save will draw first on (the generator is seeded
// afresh for it), so that it has to draw again; or all thousand. They are links
// to one file, which is quicker to lay than a thousand files.
void plant_earlier_saves(FuzzedDataProvider& in, destination& d, const QString& start)
{
    const int v = in.ConsumeIntegral<std::uint8_t>();
    const std::uint32_t seed = in.ConsumeIntegral<std::uint8_t>();
    seed_random(seed);
    const int first = std::min(999, static_cast<int>(random_unit() * 1000));
    seed_random(seed);
    const int count = v < 200 ? 0 : v == 255 ? 1000 : 1 + v % 8;
    const QString folder = native_path(organ().main.destination_folder) + QLatin1Char('/');
    const auto path_of = [&](int k) {
        return folder + start + QString::number((first + k) % 1000) + QStringLiteral(".Organ");
    };
    for (int k = 0; k < count && d.usable; ++k) {
        const QString path = path_of(k);
        if (k == 0) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(earlier_text) != earlier_text.size())
                return;
            file.close();
            d.earlier_file = inode_of(path);
        } else if (::link(QFile::encodeName(path_of(0)).constData(), QFile::encodeName(path).constData()) != 0) {
            return;
        }
        d.earlier << as_on_disk(path);
    }
}

QString stop_key(int slot) { return QStringLiteral("stop") + three_digits(slot + 1); }

// Every division window's first activation: the slots from the stop list (the
// pedal from "manual" when its own section has no first stop), the manuals'
// divisionals at 0 and their tremulant knobs at their design values.
void activate_divisions()
{
    const QString no_stop = organ().app.french() ? QStringLiteral("registre non disponible")
                                                 : QStringLiteral("not available");
    QStringList manual;
    for (int i = 0; i < manual_stop_slots; ++i)
        manual << read_stop_list_value(QStringLiteral("manual"), stop_key(i));
    const bool own_pedal = !read_stop_list_value(QStringLiteral("pedal"), stop_key(0)).isEmpty();
    for (int d = 0; d < 4; ++d) {
        division_settings& div = organ().divisions[d];
        int available = 0;
        for (std::size_t i = 0; i < div.stop_slots.size(); ++i) {
            const QString name = d == pedal_division && own_pedal
                                     ? read_stop_list_value(QStringLiteral("pedal"), stop_key(static_cast<int>(i)))
                                     : manual[static_cast<qsizetype>(i)];
            div.stop_slots[i].stop_name = name.isEmpty() ? no_stop : name;
            div.stop_slots[i].stop_available = !name.isEmpty();
            available += name.isEmpty() ? 0 : 1;
        }
        div.available_stop_count = available;
        if (d != pedal_division) {
            div.divisional_count = 0;
            for (int t = 0; t < 2; ++t)
                organ().tremulant_table[static_cast<std::size_t>(2 * (d - 1) + t)] = {140, 10, 6, 8};
        }
    }
}

// Ticks the chosen division boxes in one of the 24 orders: a keyboard gets the
// next manual number, the pedal sets has_pedals.
void tick_division_boxes(FuzzedDataProvider& in)
{
    const int chosen = in.ConsumeIntegralInRange(0, 15);
    std::array<int, 4> order = {0, 1, 2, 3};
    for (int k = in.ConsumeIntegralInRange(0, 23); k > 0; --k)
        std::next_permutation(order.begin(), order.end());
    main_choices& m = organ().main;
    for (const int d : order) {
        if (!(chosen & (1 << d)))
            continue;
        m.division_boxes[d] = 2;
        if (d == pedal_division) {
            m.has_pedals = 1;
        } else {
            m.manual_count = num(m.manual_count) + 1;
            organ().divisions[d].manual_number = m.manual_count;
        }
    }
}

// The grid's answer to a placement request: a cell, marked with the item's
// label, or none.
QString placed_cell(FuzzedDataProvider& in, const QString& label)
{
    const int c = in.ConsumeIntegral<std::uint8_t>();
    if (c >= layout_cell_count)
        return {};
    organ().layout_cells[static_cast<std::size_t>(c)] = {QString::number(c), label};
    return QString::number(c);
}

template <class Items>
std::size_t pick(FuzzedDataProvider& in, const Items& items)
{
    return in.ConsumeIntegralInRange<std::size_t>(0, items.size() - 1);
}

template <class Items, class Ticked>
int count_ticked(const Items& items, Ticked ticked)
{
    return static_cast<int>(std::count_if(items.begin(), items.end(), ticked));
}

void edit_division(FuzzedDataProvider& in, int d)
{
    division_settings& div = organ().divisions[d];
    const bool manual = d != pedal_division;
    static const QString flags[] = {QString(), QStringLiteral("0"), QStringLiteral("1")};

    const int clicks = in.ConsumeIntegralInRange(0, 80);
    for (int k = 0; k < clicks; ++k) {
        stop_slot& s = div.stop_slots[pick(in, div.stop_slots)];
        s.stop_selected = !s.stop_selected;
        s.grid_cell = placed_cell(in, s.stop_name);
        if (manual)
            s.tremulant_flag = flags[in.ConsumeIntegralInRange(0, 2)];
    }
    if (clicks > 0)
        div.selected_stop_count = count_ticked(div.stop_slots, [](const stop_slot& s) { return s.stop_selected; });

    const int coupler_clicks = in.ConsumeIntegralInRange(0, 16);
    for (int k = 0; k < coupler_clicks; ++k) {
        coupler_slot& c = div.coupler_slots[pick(in, div.coupler_slots)];
        c.coupler_selected = !c.coupler_selected;
        c.grid_cell = placed_cell(in, c.coupler_caption);
    }
    if (coupler_clicks > 0)
        div.coupler_count =
            count_ticked(div.coupler_slots, [](const coupler_slot& c) { return c.coupler_selected; });

    if (const auto v = manual ? knob(in, 24, 61) : knob(in, 12, 32))
        div.key_count = *v;
    if (const auto v = knob(in, 0, 8))
        div.divisional_count = *v;
    if (const auto v = knob(in, 10, 250))
        div.stop_volume = *v;
    if (!manual)
        return;

    for (tremulant_settings& t : div.tremulants)
        if (const QString name = typed(in, 80); !name.isEmpty())
            t.tremulant_name = name;
    if (const auto used = knob(in, 0, 3)) {
        div.tremulants[0].tremulant_in_use = *used & 1;
        div.tremulants[1].tremulant_in_use = *used & 2;
        div.tremulant_count = std::popcount(static_cast<unsigned>(*used));
    }
    struct tremulant_knob {
        maybe_int tremulant_entry::*field;
        int lo;
        int hi;
    };
    static constexpr tremulant_knob knobs[] = {{&tremulant_entry::period, 0, 400},
                                               {&tremulant_entry::start_rate, 1, 100},
                                               {&tremulant_entry::stop_rate, 1, 100},
                                               {&tremulant_entry::amp_mod_depth, 1, 100}};
    for (int t = 0; t < 2; ++t) {
        tremulant_entry& e = organ().tremulant_table[static_cast<std::size_t>(2 * (d - 1) + t)];
        for (const tremulant_knob& k : knobs)
            if (const auto v = knob(in, k.lo, k.hi))
                e.*k.field = *v;
    }
}

// A text box of the console chooser: typed text, at most `most` characters.
void type_into(FuzzedDataProvider& in, QString& box, qsizetype most)
{
    if (const QString text = typed(in, 4 * static_cast<std::size_t>(most)); !text.isEmpty())
        box = text.left(most);
}

void edit_console_and_main(FuzzedDataProvider& in)
{
    console_settings& c = organ().console;
    if (const auto v = knob(in, 0, 3))
        c.enclosure_count = *v;
    if (const auto v = knob(in, 1, 2))
        c.button_style = *v;
    if (const auto v = knob(in, 1, 100))
        c.organ_volume = *v;
    for (QString& wood : c.wood_numbers)
        type_into(in, wood, 2);
    const qsizetype label_most[] = {8, 9, 9, 100};
    for (int i = 0; i < 4; ++i) {
        type_into(in, c.division_labels[i].label_text, label_most[i]);
        type_into(in, c.division_labels[i].label_column, 1);
    }
    for (free_label& l : c.free_labels) {
        type_into(in, l.label_text, 100);
        type_into(in, l.label_x, 20);
        type_into(in, l.label_y, 20);
    }

    main_choices& m = organ().main;
    static const QString sizes[] = {QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("medium large"),
                                    QStringLiteral("large")};
    if (const auto v = knob(in, 0, 3))
        m.screen_size_horiz = sizes[*v];
    if (const auto v = knob(in, 0, 3))
        m.screen_size_vert = sizes[*v];
    if (const auto v = knob(in, 0, 30))
        m.generals_count = *v;
    for (int k = in.ConsumeIntegralInRange(0, 8); k > 0; --k) {
        const int cell = in.ConsumeIntegralInRange(0, layout_cell_count - 1);
        organ().layout_cells[static_cast<std::size_t>(cell)] = {QStringLiteral("R."), QStringLiteral("Reserved")};
    }
}

// The line editor: line i of a shown buffer takes the whole text of the box.
void edit_line(FuzzedDataProvider& in)
{
    const auto id = static_cast<buffer_id>(in.ConsumeIntegralInRange(0, buffer_count - 1));
    const int line = in.ConsumeIntegral<std::uint16_t>();
    const QString text = typed(in, 300);
    section_buffer& b = organ().buffer(id);
    if (id != Enclosure_List && b.count() > 0)
        b.replace(line % b.count(), text);
}

// --- the checks

// Where line `index` of the file comes from, and its text with any NUL shown.
QString line_place(const QStringList& lines, qsizetype index)
{
    QString place = QStringLiteral("the separator");
    qsizetype rest = index - 1;
    for (int b = 0; b < buffer_count && index > 0; ++b) {
        if (rest < organ().buffers[b].count()) {
            place = QStringLiteral("%1 line %2").arg(QString::fromLatin1(buffer_names[b])).arg(rest);
            break;
        }
        rest -= organ().buffers[b].count();
    }
    return QStringLiteral("file line %1 (%2): ").arg(index + 1).arg(place) +
           QString(lines.value(index)).replace(QChar(0), QStringLiteral("\\0"));
}

void require_saved_bytes(const QByteArray& bytes, const QStringList& lines, int line_count)
{
    if (bytes.contains('\0')) {
        const auto at = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains(QChar(0)); });
        require(false, "no NUL in the file", line_place(lines, at - lines.begin()));
    }
    int breaks = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            require(false, "a CR only before an LF", QString::number(i));
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            require(false, "an LF only after a CR", QString::number(i));
        breaks += bytes[i] == '\n' ? 1 : 0;
    }
    require(breaks == line_count, "the separator and every buffer line, each ended by CR LF",
            QStringLiteral("%1 lines, %2 wanted").arg(breaks).arg(line_count));
    const QString text = decoded(bytes);
    require(encoded(text) == bytes, "the file is Windows-1252 and re-encodes to the same bytes");
    const QStringList read = text.chopped(2).split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (read.value(i) != lines[i])
            require(false, "every line is written unchanged", line_place(lines, i));
}

void require_saved(const QStringList& written, const QStringList& lines, int line_count, const QString& start)
{
    require(written.size() == 1, "a save writes one file", written.join(QLatin1Char(' ')));
    const QFileInfo file(written[0]);
    const QFileInfo shown(organ().output_text);
    require(file.canonicalFilePath() == shown.canonicalFilePath(), "outputtext shows the saved file",
            organ().output_text);
    require(file.canonicalPath() == QFileInfo(native_path(organ().main.destination_folder)).canonicalFilePath(),
            "the file lies in the destination folder", written[0]);
    const QRegularExpression name(QRegularExpression::anchoredPattern(QRegularExpression::escape(start) +
                                                                      QStringLiteral("(0|[1-9][0-9]{0,2})\\.Organ")));
    require(name.match(shown.fileName()).hasMatch(), "the file is named after the organ and a number from 0 to 999",
            shown.fileName());
    require(first_unencodable(lines) < 0, "a line Windows-1252 cannot hold is never written");
    QFile f(written[0]);
    require(f.open(QIODevice::ReadOnly), "the saved file opens", written[0]);
    require_saved_bytes(f.readAll(), lines, line_count);
}

void require_refused(const QStringList& written, const QStringList& lines, const destination& d, const QString& start)
{
    require(messages.size() == 1, "a refused save shows one message", QString::number(messages.size()));
    const shown_message& m = messages[0];
    require(m.title == QLatin1String("Fausse manoeuvre") && m.icon == message_icon::exclamation && !m.text.isEmpty(),
            "the refusal is a \"Fausse manoeuvre\" box with a text", m.title + QStringLiteral(": ") + m.text);
    require(written.isEmpty(), "a refused save writes nothing", written.join(QLatin1Char(' ')));
    const int bad = first_unencodable(lines);
    const bool name_fits = QFile::encodeName(start).size() + 9 <= 255;  // 9: "999.Organ"
    const bool all_taken = d.earlier.size() == 1000;  // each n from 0 to 999
    require(bad >= 0 || !d.usable || !name_fits || all_taken, "a save is refused only for a reason", m.text);
    if (bad >= 0 && d.usable && name_fits && !all_taken)
        require(m.text.contains(QStringLiteral("ligne %1 ").arg(bad + 1)), "the message names the line", m.text);
}

void save_and_check(const destination& d, const QByteArray& stop_list)
{
    QStringList lines{separator_line()};
    int line_count = 1;
    for (const section_buffer& b : organ().buffers) {
        line_count += b.count();
        for (int i = 0; i < b.count(); ++i)
            lines << b.read(i);
    }
    QStringList program_files{as_on_disk(scratch().path(program + QStringLiteral("/talverne.ini")))};
    if (!organ().main.stop_list_name.isEmpty())
        program_files << as_on_disk(scratch().path(program + QStringLiteral("/listes/") + organ().main.stop_list_name));
    program_files.sort();

    messages.clear();
    save_odf();
    QStringList written = files_below(scratch().path(out));
    const QSet<QString> laid(d.earlier.begin(), d.earlier.end());
    written.removeIf([&](const QString& path) { return path == d.planted || laid.contains(path); });
    for (const QString& path : d.earlier)
        if (inode_of(path) != d.earlier_file)
            require(false, "an earlier file is never replaced", path);
    if (!d.earlier.isEmpty()) {
        QFile earlier(d.earlier[0]);
        require(earlier.open(QIODevice::ReadOnly) && earlier.readAll() == earlier_text,
                "an earlier file is never written");
    }
    require(files_below(scratch().path(program)) == program_files, "the save writes nothing in the program folder");
    const QString start = file_name_start(stop_list);
    if (messages.empty())
        require_saved(written, lines, line_count, start);
    else
        require_refused(written, lines, d, start);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    set_message_box_service(std::make_unique<message_recorder>(messages));
    scratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const scratch_cleanup cleanup;
    const QByteArray settings = raw(in, 16384);
    const QByteArray stop_list = raw(in, 16384);

    reset_organ();
    set_program_folder(scratch().path(program));
    seed_random(in.ConsumeIntegral<std::uint8_t>());
    start_up(settings);
    choose_stop_list(in, stop_list);
    destination d = choose_destination(in);
    activate_divisions();
    tick_division_boxes(in);
    for (int div = 0; div < 4; ++div)
        edit_division(in, div);
    edit_console_and_main(in);
    for (int step = in.ConsumeIntegralInRange(0, 6); step > 0; --step) {
        if (in.ConsumeBool())
            build_odf();
        else
            edit_line(in);
    }
    plant_earlier_saves(in, d, file_name_start(stop_list));
    save_and_check(d, stop_list);
    return 0;
}
