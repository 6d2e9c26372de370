/*
 * Looks up INI values for the settings file and the stop lists, both through `read_ini_value`.
 * Settings are copied as text into the shared `organ()` records, where a missing key replaces the
 * earlier value with empty text. Stop-list values are not stored: each call builds the path from
 * the `stop_list_name` held at that moment, so a new name counts from the next call.
 */
#include "generation/settings_file.h"

#include "generation/organ_description.h"
#include "platform/ini_reader.h"
#include "platform/letter_case.h"
#include "platform/paths.h"

namespace talverne {

QString read_ini_value(const QString& section, const QString& key, const QString& file_path)
{
    return read_ini_string(section, key, native_path(file_path));
}

QString settings_file_path() { return join_path(program_folder(), QStringLiteral("talverne.ini")); }

QString stop_list_path()
{
    return native_path(program_folder() + QStringLiteral("/listes/") + organ().main.stop_list_name);
}

QString read_stop_list_value(const QString& section, const QString& key)
{
    // An empty name would point at the folder itself: every key reads empty.
    if (organ().main.stop_list_name.isEmpty())
        return {};
    return read_ini_value(section, key, stop_list_path());
}

namespace {

// The keys `prefix`1 .. `prefix`N of one section, in order.
template <std::size_t N>
void read_numbered(std::array<QString, N>& into, const QString& section, const QString& prefix, const QString& file)
{
    // The array's size decides how many keys are read. Keys count from 1 and elements from 0: with
    // prefix "list" and N = 7, "list1" goes to into[0] and "list7" to into[6].
    for (std::size_t i = 0; i < N; ++i)
        into[i] = read_ini_value(section, prefix + QString::number(i + 1), file);
}

}  // namespace

void read_settings_into_records()
{
    // Must stay a named object: a temporary would end at this line, before the first key is read.
    const ini_read_scope reads;  // fifty keys, one reading of the file
    const QString file = settings_file_path();
    const auto value = [&](const char* section, const char* key) {
        return read_ini_value(QString::fromLatin1(section), QString::fromLatin1(key), file);
    };
    app_settings& app = organ().app;

    // Upper-cased letter by letter, so the value keeps its length.
    app.ui_language = upper_cased(value("global", "language"));
    // "true" and "True" both turn it on; "1", "yes" or a missing key leave it off.
    app.advanced_mode = upper_cased(value("global", "advanced")) == QStringLiteral("TRUE");
    app.organ_volume_setting = value("default", "volumeorgan");
    const char* volume_keys[] = {"volumepedal", "volumemanual1", "volumemanual2", "volumemanual3"};
    for (int d = 0; d < 4; ++d)
        app.stop_volume_settings[d] = value("default", volume_keys[d]);
    app.pedal_keys_setting = value("default", "nbkeypedal");
    app.manual_keys_setting = value("default", "nbkeymanuals");
    // The order must follow `division_number`, since d indexes `divisions`: "Manual2" fills the
    // record at `positif`.
    const char* midi_keys[] = {"pedal", "Manual1", "Manual2", "Manual3"};
    for (int d = 0; d < 4; ++d)
        organ().divisions[d].midi_input_number = value("midi", midi_keys[d]);

    read_numbered(app.stop_list_choices, QStringLiteral("pipes_lists"), QStringLiteral("list"), file);
    // Only kept here; `main.stop_list_name` does not change.
    app.stop_list_default = value("pipes_lists", "default");
    read_numbered(app.sample_root_choices, QStringLiteral("pipes_path"), QStringLiteral("pipes_path"), file);
    app.sample_root_default = value("pipes_path", "default");
    read_numbered(app.destination_choices, QStringLiteral("Dest_path"), QStringLiteral("dest"), file);
    read_numbered(app.destination_captions, QStringLiteral("Dest_text"), QStringLiteral("text"), file);
    app.destination_default = value("Dest_path", "default");
}

}  // namespace talverne
