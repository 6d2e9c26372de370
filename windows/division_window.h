#pragma once
// One division window design with four variants (Pedal, Manual1, Manual2,
// Manual3). Every handler keeps the division's records in organ() in step with
// what the controls show, so a build reads only the records.

#include "windows/division_variants.h"

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QGroupBox;

namespace talverne {

// The reader of one key of the current stop list. Tests may put a failing one in
// its place; null puts read_stop_list_value back.
using stop_list_reader = std::function<QString(const QString& section, const QString& key)>;
void set_stop_list_reader(stop_list_reader reader);

class DivisionWindow : public QWidget {
    Q_OBJECT
public:
    explicit DivisionWindow(int division_number);
    int division() const { return division_; }
    const division_variant& variant() const { return variant_; }

    // Ticks or unticks stop slot `slot` from code; its click behaviour runs as for
    // the user's click (used by the layout grid's freeing).
    void set_stop_selected(int slot, bool selected);

    // What the window does each time it becomes active: re-reads the stop list
    // into the slots, sets the language's texts and, on a manual window, resets
    // its divisionals, copies its tremulant knobs and moves to the screen's left.
    void activate();

    // Puts the layout grid beside the window: its left edge at the window's right
    // edge, its top at the window's top. Again after the window's next activation,
    // which comes when the window manager makes a window shown active and may
    // move the window.
    void place_grid_beside();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Layout (division_layout.cpp).
    void build_layout();
    void build_menu(QWidget* client);
    void build_knobs(QWidget* client);
    void build_help_and_buttons(QWidget* client);
    void build_stop_frame(QWidget* client);
    void build_coupler_frame(QWidget* client);
    void build_tremulant_frame(QWidget* client, int t);
    QScrollBar* make_knob(QWidget* parent, const knob_spec& spec, QRect place);
    QLabel* make_value_label(QWidget* parent, const QString& name, QRect place);
    void sync_design_records();

    // Stop slots (division_stop_slots.cpp).
    void on_stop_clicked(int slot);
    void on_stop_mouse_down(int slot, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void on_stop_mouse_up(int slot);
    void set_tremulant_flag(int slot, const QString& flag);
    void audition(int slot);
    void request_stop_placement(int slot);
    void on_random_choice();

    // Knobs, couplers, tremulants, Valider (division_controls.cpp).
    void connect_controls();
    void on_knob_changed(QLabel* label, maybe_int division_settings::*field, int value);
    void on_coupler_clicked(int box);
    void on_use_it_clicked(int t);
    void on_tremulant_knob_changed(int k, int value);
    void on_valider();
    void on_grid_menu();
    QString wait_for_placement(const QString& label, double limit_seconds, bool message_at_time_out);

    // Activation (division_activation.cpp).
    void set_language_texts();
    bool load_stop_slots();
    void fill_slot(int slot, const QString& stop_name, const QString& no_stop_text);
    void reset_divisionals();
    void copy_tremulant_knobs();

    division_settings& settings() const;

    void put_grid_beside();

    int division_;
    const division_variant& variant_;
    bool grid_beside_pending_ = false;  // until the next activation
    std::vector<QCheckBox*> slots_;
    std::vector<QCheckBox*> couplers_;
    std::array<QLabel*, 6> msg_{};
    QLabel* hint_ = nullptr;         // Label7
    QLabel* count_label_ = nullptr;  // Label1
    QScrollBar* key_knob_ = nullptr;
    QScrollBar* divisional_knob_ = nullptr;
    QScrollBar* volume_knob_ = nullptr;
    QLabel* key_label_ = nullptr;
    QLabel* divisional_label_ = nullptr;  // Label4
    QLabel* volume_label_ = nullptr;      // Label6
    QPushButton* random_button_ = nullptr;
    QPushButton* valider_ = nullptr;
    std::array<QLineEdit*, 2> tremulant_names_{};
    std::array<QCheckBox*, 2> use_its_{};
    std::array<QScrollBar*, 8> tremulant_knobs_{};
    std::array<QLabel*, 8> tremulant_labels_{};
};

}  // namespace talverne
