#pragma once

namespace talverne {

// Reads the settings file once into the records, gives the stop-list and
// output-folder options their captions and selects the defaults through the
// options' own handlers. An unusable default selects nothing at its step.
void read_inifile();

}  // namespace talverne
