// The choice handlers of the main window. Selecting an option from code runs the
// same handler as the user's click, and only when the selection changes.
#include "windows/main_window.h"

#include "generation/build_driver.h"
#include "generation/organ_description.h"
#include "generation/save.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "windows/console_chooser.h"
#include "windows/control_array.h"
#include "windows/splash_picture.h"
#include "windows/window_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <functional>

namespace talverne {

namespace {

// Indexed by the option's number in both Option_Horiz and Option_Vert, so option 2 stores "medium
// large". The order must follow the order of the buttons.
const std::array<QString, 4> screen_words = {QStringLiteral("small"), QStringLiteral("medium"),
                                             QStringLiteral("medium large"), QStringLiteral("large")};

// One option group and what its selected option `i` sets.
struct option_handler {
    const char* option;
    int count;
    // Receives an index from 0 to count - 1 and uses it unchecked, so count must not exceed the
    // length of the list the handler reads.
    std::function<void(int)> chosen;
};

// The table is a function-local static: it is built on the first call and lives until the program
// ends, which lets connect_choices keep references to its entries.
const std::array<option_handler, 5>& option_handlers()
{
    static const std::array<option_handler, 5> handlers = {{
        {"option_pipes", 7, [](int i) { organ().main.stop_list_name = organ().app.stop_list_choices[i]; }},
        {"Option2", 5, [](int i) { organ().main.destination_folder = organ().app.destination_choices[i]; }},
        {"Option4", 5, [](int i) { organ().main.sample_root = organ().app.sample_root_choices[i]; }},
        {"Option_Horiz", 4, [](int i) { organ().main.screen_size_horiz = screen_words[i]; }},
        {"Option_Vert", 4, [](int i) { organ().main.screen_size_vert = screen_words[i]; }},
    }};
    return handlers;
}

}  // namespace

void show_console_window()
{
    ConsoleChooser& c = console_chooser();
    c.show();
    c.raise();
    c.activateWindow();
}

// The option buttons, knob, label, push buttons and splash must already exist, since their
// pointers are used here unchecked.
void MainWindow::connect_choices()
{
    for (const option_handler& h : option_handlers()) {
        for (int i = 0; i < h.count; ++i) {
            connect(option(QString::fromLatin1(h.option), i), &QRadioButton::toggled, this,
                    [&h, i](bool selected) {
                        // A change from option 1 to option 3 emits toggled twice, false from 1 and
                        // true from 3. Only the true one may write, or the old choice could
                        // overwrite the new.
                        if (selected)
                            h.chosen(i);
                    });
        }
    }
    // valueChanged is silent while the value stays the same, so connecting does not copy the
    // knob's starting value into the record or label.
    connect(generalknob_, &QScrollBar::valueChanged, this, [this](int value) {
        organ().main.generals_count = value;
        label5_->setText(QString::number(value));
    });
    connect(findChild<QPushButton*>(QStringLiteral("Cde_creer_odf")), &QPushButton::clicked, this,
            [] { build_odf(); });
    connect(findChild<QPushButton*>(QStringLiteral("Cde_save_ODF")), &QPushButton::clicked, this,
            [] { save_odf(); });
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { show_console_from_button(); });
    connect(splash_, &SplashPicture::clicked, this, [this] { show_console_from_splash(); });
}

void MainWindow::open_pipe_list()
{
    const std::optional<QString> chosen =
        file_dialog().ask_open_file(program_folder(), QStringLiteral("pipes"), QStringLiteral("(*.pipes)|*.pipes"));
    if (!chosen)
        return;  // a cancelled dialog changes nothing
    // Replaces the name set by option_pipes but leaves its buttons alone. Clicking the option
    // still selected emits no toggled and so does not bring its name back.
    organ().main.stop_list_name = *chosen;
    show_message(*chosen);
}

void MainWindow::show_console_from_button()
{
    splash_->hide();
    // The console's activation then moves it to its own place.
    console_chooser().move(frameGeometry().topLeft());
    show_console_window();
}

// Unlike the button's path, this leaves the console's position untouched before showing it.
void MainWindow::show_console_from_splash()
{
    splash_->hide();
    show_console_window();
}

}  // namespace talverne
