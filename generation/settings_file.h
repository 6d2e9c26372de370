#pragma once
// The settings file and the stop lists: the one INI reader of both, their paths,
// and the reading of the settings values into the records.

#include <QString>

namespace talverne {

// One key of an INI-format file: the value without surrounding blanks, at most
// 127 characters; empty text when the file, section or key is missing. Never fails.
QString read_ini_value(const QString& section, const QString& key, const QString& file_path);

// The program's folder followed by "\talverne.ini".
QString settings_file_path();

// The program's folder, "/listes/", then the current `stop_list_name`.
QString stop_list_path();

// One key of the current stop list, read afresh.
QString read_stop_list_value(const QString& section, const QString& key);

// Reads the settings file once into the records: `app_settings` and the
// divisions' MIDI input numbers (rows 1 to 20 of the settings table).
void read_settings_into_records();

}  // namespace talverne
