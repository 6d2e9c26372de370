#pragma once
// The main window `Main`: the stop-list, output-folder, sample-root and screen
// choices, the generals knob, the four division boxes, the build and save buttons,
// `outputtext`, the menus, the splash picture and the section viewer. Every
// handler keeps `organ().main` in step with what the window shows.

#include <QMainWindow>
#include <QString>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace talverne {

class SectionViewer;
class SplashPicture;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // The section viewer: shows group `index` (0..10) of the "Sections" menu.
    void show_section_lists(int index);
    SectionViewer& section_viewer() { return *viewer_; }

    // The controls that the start-up and `read_inifile` set.
    QRadioButton* option(const QString& group, int index) const;
    QScrollBar* generalknob() const { return generalknob_; }
    SplashPicture* splash() const { return splash_; }
    QLineEdit* outputtext() const { return outputtext_; }
    QCheckBox* division_box(int division_number) const { return boxes_.at(static_cast<size_t>(division_number)); }

    // The nine texts of this window that switch to English.
    void apply_english_texts();

    // "Quitter" and the close box: every window closed, the event loop ended.
    void end_program();
    bool program_ended() const { return ended_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // main_window_layout.cpp
    void build_layout();
    void build_frames(QWidget* area);
    void build_division_frame(QWidget* area);
    void build_buttons(QWidget* area);
    // main_window_menus.cpp
    void build_menus();
    // main_choices.cpp
    void connect_choices();
    void open_pipe_list();
    void show_console_from_button();
    void show_console_from_splash();
    // division_boxes.cpp
    void connect_division_boxes();
    void division_box_changed(int division_number);
    void count_division(int division_number);

    SectionViewer* viewer_ = nullptr;
    SplashPicture* splash_ = nullptr;
    QScrollBar* generalknob_ = nullptr;
    QLabel* label5_ = nullptr;
    QLineEdit* outputtext_ = nullptr;
    std::array<QCheckBox*, 4> boxes_{};
    std::array<int, 4> box_handler_depth_{};
    bool ended_ = false;
};

// Shows the console chooser `CONSOLE` modeless and brings it to the front.
void show_console_window();

}  // namespace talverne
