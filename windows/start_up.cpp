// The start-up of the program, in its fixed order: the other windows read the
// interface language and the stop list when they are loaded, so the settings are
// read before any of them is touched.
#include "windows/start_up.h"

#include "generation/organ_description.h"
#include "platform/random.h"
#include "platform/wait.h"
#include "windows/console_chooser.h"
#include "windows/division_window.h"
#include "windows/main_window.h"
#include "windows/outer_placement.h"
#include "windows/qt_services.h"
#include "windows/qt_sound.h"
#include "windows/read_inifile.h"
#include "windows/start_up_texts.h"
#include "windows/splash_picture.h"
#include "windows/window_registry.h"

#include <QAbstractSlider>
#include <QCoreApplication>
#include <QMetaObject>
#include <QRadioButton>
#include <QScrollBar>
#include <functional>

namespace talverne {

namespace {

constexpr double splash_seconds = 10.0;

// One knob that the start-up sets from a settings value, and the field it feeds.
struct knob_push {
    std::function<QWidget&()> window;
    const char* knob;
    std::function<const QString&()> setting;
    int lo;  // also the knob's design value
    int hi;
    std::function<maybe_int&()> field;
};

const std::array<knob_push, 9>& knob_pushes()
{
    const auto division = [](int d) { return [d]() -> QWidget& { return division_window(d); }; };
    const auto key_count = [](int d) { return [d]() -> maybe_int& { return organ().divisions[d].key_count; }; };
    const auto volume = [](int d) { return [d]() -> maybe_int& { return organ().divisions[d].stop_volume; }; };
    const auto volume_setting = [](int d) {
        return [d]() -> const QString& { return organ().app.stop_volume_settings[d]; };
    };
    const auto manual_keys = []() -> const QString& { return organ().app.manual_keys_setting; };
    static const std::array<knob_push, 9> pushes = {{
        {[]() -> QWidget& { return console_chooser(); }, "organvolume_knob",
         []() -> const QString& { return organ().app.organ_volume_setting; }, 1, 100,
         []() -> maybe_int& { return organ().console.organ_volume; }},
        {division(0), "pedal_key_knob", []() -> const QString& { return organ().app.pedal_keys_setting; }, 12, 32,
         key_count(0)},
        {division(0), "pedal_volume_knob", volume_setting(0), 10, 250, volume(0)},
        {division(1), "Manual1_key_knob", manual_keys, 24, 61, key_count(1)},
        {division(1), "manual1_volume_knob", volume_setting(1), 10, 250, volume(1)},
        {division(2), "Manual2_key_knob", manual_keys, 24, 61, key_count(2)},
        {division(2), "manual2_volume_knob", volume_setting(2), 10, 250, volume(2)},
        {division(3), "manual3_key_knob", manual_keys, 24, 61, key_count(3)},
        {division(3), "manual3_volume_knob", volume_setting(3), 10, 250, volume(3)},
    }};
    return pushes;
}

// Sets the knob (its change handler runs when the value changes); an unusable
// setting leaves the knob at its design value. The field ends equal to the knob.
void push_knob(const knob_push& p)
{
    QWidget& window = p.window();
    const std::optional<int> value = knob_setting(p.setting(), p.lo, p.hi);
    auto* knob = window.findChild<QAbstractSlider*>(QString::fromLatin1(p.knob));
    if (!knob) {
        p.field() = value.value_or(p.lo);
        return;
    }
    if (value)
        knob->setValue(*value);
    p.field() = knob->value();
}

void choose_sample_root(MainWindow& w)
{
    const app_settings& app = organ().app;
    const QString group = QStringLiteral("Option4");
    if (!app.advanced_mode) {
        w.option(group, 3)->hide();
        w.option(group, 4)->hide();
    }
    // An unusable default takes the first root.
    const int chosen = knob_setting(app.sample_root_default, 1, 5).value_or(1);
    w.option(group, chosen - 1)->setChecked(true);
    for (int i = 0; i < 5; ++i)
        w.option(group, i)->setText(i < 3 ? app.sample_root_choices[i] : QString());
}

void wait_then_show_console(MainWindow& w)
{
    wait_serving_events(splash_seconds, [&w] { return w.program_ended(); });
    if (w.program_ended()) {
        // Quit during the wait: end the main loop as soon as it starts.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    if (!w.splash()->isHidden()) {
        w.splash()->hide();
        show_console_window();
    }
}

}  // namespace

void install_window_services()
{
    set_message_box_service(make_qt_message_box());
    set_file_dialog_service(make_qt_file_dialog());
    install_qt_sound();
}

void start_up()
{
    seed_random_from_clock();

    MainWindow& w = main_window();
    const QString banner = QString::fromLatin1(version_banner);
    w.splash()->draw_banner(banner);
    w.setWindowTitle(w.windowTitle() + banner);

    // Outer size 1066 x 800 at the screen's corner, the frame included.
    place_outer_frame(w, QRect(0, 0, 1066, 800));
    read_inifile();
    for (const knob_push& p : knob_pushes())
        push_knob(p);

    organ().console.button_style = 1;
    if (!organ().app.french())
        apply_english_start_up_texts(w);
    choose_sample_root(w);

    organ().counters.declared_labels = 0;
    organ().buffer(Label_list).clear();
    w.generalknob()->setValue(0);
    organ().counters.recit_manual = 3;
    // The note names, divisional keys and separator line are built on first use.
    note_names();
    separator_line();

    w.show();
    wait_then_show_console(w);
}

}  // namespace talverne
