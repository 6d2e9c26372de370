#pragma once
// The organ description: every record a build reads and shares, the per-item
// settings that the windows keep in step with what they show, the layout cells,
// the placement request and the sixteen section buffers. One instance lives for
// the run of the program (`organ()`); tests start each case from `reset_organ()`.

#include "generation/section_buffer.h"
#include "generation/values.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace talverne {

enum division_number : int { pedal_division = 0, grand_orgue = 1, positif = 2, recit = 3 };

constexpr int pedal_stop_slots = 20;
constexpr int manual_stop_slots = 70;
constexpr std::array<int, 4> coupler_slot_counts = {3, 8, 4, 3};
constexpr int layout_cell_count = 120;

// One stop check box of a division window.
struct stop_slot {
    QString stop_name = QStringLiteral("Jeu non disponible");
    bool stop_available = false;
    bool stop_selected = false;
    QString grid_cell;       // "0".."119", empty while not placed
    QString tremulant_flag;  // manuals: "1", "0" or empty
};

// One coupler check box of a division window.
struct coupler_slot {
    QString coupler_caption;
    bool coupler_selected = false;
    QString grid_cell;
};

// One tremulant of a manual window (its knob values live in the tremulant table).
struct tremulant_settings {
    QString tremulant_name;
    bool tremulant_in_use = false;
    QString grid_cell;
};

struct tremulant_entry {
    maybe_int period;
    maybe_int start_rate;
    maybe_int stop_rate;
    maybe_int amp_mod_depth;
};

struct division_settings {
    maybe_int manual_number;  // manuals only
    maybe_int available_stop_count;
    maybe_int selected_stop_count;
    maybe_int coupler_count;
    maybe_int tremulant_count;  // manuals only
    maybe_int divisional_count;
    maybe_int key_count;
    QString midi_input_number;
    maybe_int stop_volume;

    std::vector<stop_slot> stop_slots;        // pedal 20, manuals 70
    std::vector<coupler_slot> coupler_slots;  // pedal 3, GO 8, Positif 4, Récit 3
    std::array<tremulant_settings, 2> tremulants;  // manuals only
};

struct division_label {
    QString label_text;
    QString label_column;
};

struct free_label {
    QString label_text;
    QString label_x;
    QString label_y;
};

struct console_settings {
    maybe_int enclosure_count;
    maybe_int button_style;
    maybe_int organ_volume;
    std::array<QString, 5> wood_numbers = {QStringLiteral("25"), QStringLiteral("24"), QStringLiteral("25"),
                                           QStringLiteral("24"), QStringLiteral("5")};
    std::array<division_label, 4> division_labels = {{{QStringLiteral("PEDALIER"), QStringLiteral("1")},
                                                      {QStringLiteral("G.ORGUE"), QStringLiteral("2")},
                                                      {QStringLiteral("POSITIF"), QStringLiteral("3")},
                                                      {QStringLiteral("RECIT"), QStringLiteral("4")}}};
    std::array<free_label, 4> free_labels = {{{QString(), QStringLiteral("350"), QStringLiteral("20")},
                                              {QString(), QStringLiteral("450"), QStringLiteral("20")},
                                              {QString(), QStringLiteral("550"), QStringLiteral("20")},
                                              {QString(), QStringLiteral("450"), QStringLiteral("60")}}};
};

struct main_choices {
    QString stop_list_name;
    QString sample_root;
    QString destination_folder;
    QString screen_size_horiz;  // empty while unset
    QString screen_size_vert;
    maybe_int generals_count;
    maybe_int manual_count;
    maybe_int has_pedals;
    // Pedalier_check, Manual1_check, Manual2_Check, Manual3_Check:
    // 0 not chosen, 1 while the ticking click is handled, 2 chosen.
    std::array<int, 4> division_boxes = {0, 0, 0, 0};
};

// Settings-file values that only the windows read; every value is the text read.
struct app_settings {
    QString ui_language;
    bool advanced_mode = false;
    QString organ_volume_setting;                // [default] volumeorgan
    std::array<QString, 4> stop_volume_settings;  // volumepedal, volumemanual1..3
    QString pedal_keys_setting;
    QString manual_keys_setting;
    std::array<QString, 7> stop_list_choices;
    QString stop_list_default;  // [pipes_lists] default
    std::array<QString, 5> sample_root_choices;
    QString sample_root_default;
    std::array<QString, 5> destination_choices;
    std::array<QString, 5> destination_captions;  // [Dest_text] text1..text5
    QString destination_default;                  // [Dest_path] default

    bool french() const { return ui_language == QStringLiteral("FRENCH"); }
};

struct build_counters {
    maybe_int recit_manual;
    maybe_int windchest_count;
    maybe_int label_count;
    maybe_int declared_labels;
    maybe_int declared_windchest_groups;
    maybe_int total_stops;
    maybe_int total_tremulants;
    maybe_int grid_cols;
    maybe_int grid_rows;
    maybe_int grid_extra_rows;
    maybe_int grid_extra_cols;
    maybe_int placed_col;  // never reset: carried from item to item and build to build
    maybe_int placed_row;
};

struct layout_cell {
    QString cell_marker;  // empty free, the cell's number when placed, "R." reserved
    QString cell_label;   // empty free, the placed item's label, "Reserved"
};

struct placement_request {
    bool placement_pending = false;
    QString placement_label;
    maybe_int last_picked_cell;
};

// The sixteen buffers, in the order the save writes them.
enum buffer_id : int {
    Organ_list,
    Pedal_list,
    Manual1_list,
    Manual2_List,
    Manual3_list,
    windchest_list,
    Enclosure_List,
    trem_list,
    Couplers_list,
    div_list,
    General_list,
    Label_list,
    Pedal_Stops_list,
    Manual1_Stops_list,
    Manual2_Stops_list,
    Manual3_Stops_List,
    buffer_count
};

// The buffers' list names, indexed by buffer_id.
extern const std::array<const char*, buffer_count> buffer_names;

// What generation asks of the windows without knowing them; empty until the
// windows install them.
struct window_hooks {
    std::function<void(int)> show_section_lists;
    std::function<void(const QString&)> set_output_text;  // the main window's `outputtext`
};

struct organ_description {
    std::array<division_settings, 4> divisions;
    std::array<tremulant_entry, 6> tremulant_table;
    console_settings console;
    main_choices main;
    app_settings app;
    build_counters counters;
    std::array<layout_cell, layout_cell_count> layout_cells;
    placement_request placement;
    std::array<section_buffer, buffer_count> buffers;
    QString output_text;  // what the save last put into `outputtext`

    section_buffer& buffer(buffer_id id) { return buffers[id]; }
    const section_buffer& buffer(buffer_id id) const { return buffers[id]; }
};

organ_description& organ();
window_hooks& hooks();

// A fresh description as at program start: every shared field unset, every buffer
// empty, the slots with their design values. Hooks are kept.
void reset_organ();

// The constants made at start-up.
const QStringList& note_names();  // index 1..61 ("C1".."C6"); index 0 is empty
QString divisional_key(int row, int column);
const QString& separator_line();

// A section-group title framed by two separator lines, as every writer opens its group.
void append_framed_title(section_buffer& out, const QString& title);

}  // namespace talverne
