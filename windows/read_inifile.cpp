/*
 * Carries the settings file's choices into the main window, which must already have its option
 * buttons.
 */
#include "windows/read_inifile.h"

#include "generation/organ_description.h"
#include "generation/settings_file.h"
#include "generation/values.h"
#include "windows/main_window.h"
#include "windows/window_registry.h"

#include <QRadioButton>

namespace talverne {

namespace {

// Selects option `group`(default - 1) when the default is a whole number in 1..count.
void select_default(MainWindow& w, const char* group, const QString& default_text, int count)
{
    // Settings count from 1, buttons from 0: "3" checks index 2.
    if (const std::optional<int> d = knob_setting(default_text, 1, count))
        w.option(QString::fromLatin1(group), *d - 1)->setChecked(true);
}

}  // namespace

void read_inifile()
{
    // Must come first: the captions and defaults below are read from the records it fills.
    read_settings_into_records();
    const app_settings& app = organ().app;
    MainWindow& w = main_window();

    for (int i = 0; i < 7; ++i)
        w.option(QStringLiteral("option_pipes"), i)->setText(app.stop_list_choices[i]);
    select_default(w, "option_pipes", app.stop_list_default, 7);

    for (int i = 0; i < 5; ++i)
        w.option(QStringLiteral("Option2"), i)->setText(app.destination_captions[i]);
    // The fallback: the second folder stays selected when the default below is unusable.
    w.option(QStringLiteral("Option2"), 1)->setChecked(true);
    select_default(w, "Option2", app.destination_default, 5);
}

}  // namespace talverne
