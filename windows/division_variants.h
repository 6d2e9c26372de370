#pragma once
// What differs between the four division windows (Pedal, Manual1, Manual2,
// Manual3): names, captions, counts, places and sizes. One design reads this table.

#include "generation/organ_description.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

namespace talverne {

// Places and sizes are kept in twips, as designed; 15 twips make one pixel.
constexpr int twips_per_pixel = 15;
inline QRect twips(int left, int top, int width, int height)
{
    return QRect(left / twips_per_pixel, top / twips_per_pixel, width / twips_per_pixel,
                 height / twips_per_pixel);
}

struct knob_spec {
    const char* name;
    const char* label_name;  // the value display beside it
    int minimum;
    int maximum;
    int design;
    int large_step;
};

// One of the three knob rows (keys, divisionals, volume).
struct knob_row_place {
    int caption_top;  // msg(3..5); the knob stands 240 twips below it
};

struct tremulant_frame_place {
    QRect frame;         // twips, within the window
    int name_left;       // Tr_name, top 360
    int name_width;      // height 285
    int knob_width;      // knobs at left 120, height 255
    int label_left;      // value labels 495 x 255 beside the knobs
    int use_it_left;     // "Use it" at top 3240, 1695 x 255
};

struct division_variant {
    int division;
    const char* object_name;
    const char* caption;
    const char* slot_array;
    int slot_count;
    int slot_columns_of;  // slots per column of the stop frame
    const char* stop_frame_caption;
    const char* coupler_frame_caption;
    const char* coupler_array;
    QStringList coupler_captions;
    const char* coupler_label_prefix;  // put before a coupler's caption in its request
    const char* placement_prefix;      // put before a stop's name in its request
    knob_spec key_knob;
    knob_spec divisional_knob;
    knob_spec volume_knob;
    const char* random_button;
    const char* keys_caption_french;  // msg(3) at design
    QStringList audition_files;
    buffer_id stops_buffer;
    const char* box_caption_prefix;
    const char* tremulant_message;  // empty on the pedal
    bool has_tremulants;
    bool has_grid_menu;
    bool stops_sound_on_release;
    QStringList start_rate_captions;  // tremulant 1, tremulant 2

    // Places in twips.
    QRect window;
    QRect hint_bar;
    double hint_font_points;
    std::array<knob_row_place, 3> knob_rows;
    int knob_width;
    int value_label_left;
    int help_width;
    int third_help_height;
    QPoint random_button_at;
    QPoint count_label_at;
    QPoint valider_at;
    QRect stop_frame;
    QRect coupler_frame;
    int coupler_box_width;
    std::array<tremulant_frame_place, 2> tremulant_frames;
};

const division_variant& division_variant_of(int division_number);

// Colours of the design.
inline const QColor window_grey{128, 128, 128};
inline const QColor light_blue{192, 192, 255};
inline const QColor slot_blue{128, 128, 255};
inline const QColor slot_text{0, 0, 64};
inline const QColor tremulant_red{192, 64, 0};
inline const QColor hint_yellow{192, 192, 0};
inline const QColor hint_green{0, 128, 0};

// Back colour of coupler box i of a division.
QColor coupler_box_colour(int division_number, int box);

// The four tremulant parameters, top to bottom of a tremulant frame.
struct tremulant_parameter {
    const char* caption;  // the start rate's caption comes from the variant
    int minimum;
    int maximum;
    int design;
    maybe_int tremulant_entry::*field;
};
const std::array<tremulant_parameter, 4>& tremulant_parameters();

// Knob k (0..7) of the Tr_pot array: its tremulant (0 or 1) and parameter row.
inline int tremulant_of_knob(int k) { return k < 4 ? 0 : 1; }
inline int parameter_of_knob(int k) { return k < 4 ? k : 7 - k; }
inline int knob_of(int tremulant, int row) { return tremulant == 0 ? row : 7 - row; }

// Index in tremulant_table of tremulant t (0 or 1) of manual division d.
inline int tremulant_table_index(int d, int t) { return 2 * (d - 1) + t; }

}  // namespace talverne
