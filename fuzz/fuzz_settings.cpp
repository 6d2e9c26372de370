// The settings file read into the records: whatever the file holds, every value
// is one line of at most 127 characters, and every knob value that the start-up
// takes from it stays within its knob's range.

#include "fuzz_support.h"
#include "generation/organ_description.h"
#include "generation/settings_file.h"
#include "generation/values.h"
#include "platform/letter_case.h"

using namespace talverne;
using namespace talverne::fuzzing;

namespace {

// A setting for which knob_setting gives nothing passes unchecked; only a number it does return
// must lie in the range, both ends included. For pedal keys, 12 and 32 pass, while 33 would abort
// the run.
void require_knob(const QString& setting, int lo, int hi, const char* what)
{
    if (const std::optional<int> v = knob_setting(setting, lo, hi))
        require(*v >= lo && *v <= hi, what, setting);
}

// Works on whatever container a settings list uses; a failure names the list, not the entry.
template <class Texts>
void require_values(const Texts& texts, const char* what)
{
    for (const QString& t : texts)
        require_value(t, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Must come before the read: the first scratch() call also makes its folder the program's
    // folder. The file is truncated, so no tail of a longer earlier input remains.
    scratch().write(QStringLiteral("talverne.ini"), input_bytes(data, size));
    // The records outlive one call, so they are reset before each input is read.
    reset_organ();
    read_settings_into_records();

    const app_settings& app = organ().app;
    require_value(app.ui_language, "ui_language");
    // Upper-casing again must change nothing: "FR" or an empty text passes, "fr" fails.
    require(app.ui_language == upper_cased(app.ui_language), "ui_language is upper-cased", app.ui_language);
    for (const QString* v : {&app.organ_volume_setting, &app.pedal_keys_setting, &app.manual_keys_setting,
                             &app.stop_list_default, &app.sample_root_default, &app.destination_default})
        require_value(*v, "settings value");
    require_values(app.stop_volume_settings, "stop volume");
    require_values(app.stop_list_choices, "stop list choice");
    require_values(app.sample_root_choices, "sample root");
    require_values(app.destination_choices, "destination");
    require_values(app.destination_captions, "destination caption");
    for (const division_settings& d : organ().divisions)
        require_value(d.midi_input_number, "midi input number");

    require_knob(app.organ_volume_setting, 1, 100, "organ volume");
    for (const QString& v : app.stop_volume_settings)
        require_knob(v, 10, 250, "stop volume");
    require_knob(app.pedal_keys_setting, 12, 32, "pedal keys");
    require_knob(app.manual_keys_setting, 24, 61, "manual keys");
    // These defaults count from 1 and serve as index plus one into their choices, so 0 would reach
    // before the first entry.
    require_knob(app.stop_list_default, 1, 7, "default stop list");
    require_knob(app.sample_root_default, 1, 5, "default sample root");
    require_knob(app.destination_default, 1, 5, "default output folder");
    return 0;
}
