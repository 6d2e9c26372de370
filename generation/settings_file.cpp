// Placeholder until this writer family is built.
#include "generation/settings_file.h"

namespace talverne {
QString read_ini_value(const QString&, const QString&, const QString&) { return {}; }
QString settings_file_path() { return {}; }
QString stop_list_path() { return {}; }
QString read_stop_list_value(const QString&, const QString&) { return {}; }
void read_settings_into_records() {}
}  // namespace talverne
