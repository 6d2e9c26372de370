/*
 * Holds as constant data everything in which the four division windows differ, so that one window
 * class can build and run them all. division_variant_of picks an entry by division number, and
 * DivisionWindow reads it when it lays out its controls, loads its stops, asks for a grid cell and
 * plays a sample. Coupler colours and the tremulant parameters are kept apart from the entries, as
 * they depend on the box or are common to all divisions. The file-level tables are filled at
 * program start, the string lists before the entries that use them, so no static initialiser in
 * another source file may ask for a variant.
 */
#include "windows/division_variants.h"

namespace talverne {

namespace {

// audition joins root, stop name and one of these directly, hence the leading backslash: a stop
// "X" gives "X\01-c1.wav". The first entry has a second task, as its presence under the third
// sample root decides which root is used, so it should be a file that every complete stop has. The
// file played is drawn at random from the whole list, and the list must not be empty.
const QStringList manual_audition_files = {
    QStringLiteral("\\01-c1.wav"), QStringLiteral("\\13-c2.wav"), QStringLiteral("\\25-c3.wav"),
    QStringLiteral("\\37-c4.wav"), QStringLiteral("\\08-g1.wav"), QStringLiteral("\\20-g2.wav"),
    QStringLiteral("\\32-g3.wav"), QStringLiteral("\\44-g4.wav"),
};

// The manuals' list without the two files numbered 37 and 44; the pedal's key knob ends at 32. The
// first entry again serves as the test for the sample root.
const QStringList pedal_audition_files = {
    QStringLiteral("\\01-c1.wav"), QStringLiteral("\\13-c2.wav"), QStringLiteral("\\25-c3.wav"),
    QStringLiteral("\\08-g1.wav"), QStringLiteral("\\20-g2.wav"), QStringLiteral("\\32-g3.wav"),
};

// One caption for each tremulant frame. The frames of the Positif and the Récit are 2415 twips
// wide and take the full words, while those of the Grand-Orgue have 1695 and carry shortened ones.
const QStringList wide_start_rate = {QStringLiteral("Vitesse de démarrage"),
                                     QStringLiteral("Vitesse de démarrage")};

// Tremulant frames of the Positif and the Récit share their inner places.
tremulant_frame_place wide_tremulant(QRect frame) { return {frame, 240, 1935, 1455, 1800, 120}; }

// Entries are found by position, so each must stand at the index equal to its division number.
// Designated initialisers have to follow the order in which the members are declared. Texts read
// with fromUtf8, such as the frame captions, may hold accents; object names, placement_prefix,
// box_caption_prefix and tremulant_message go through fromLatin1 and must stay plain ASCII, which
// is why "Recit" has no accent there. Places are in twips, and those of stop, coupler and
// tremulant frames are relative to the client area. The pedal's empty tremulant fields are not
// read, because has_tremulants is false.
const std::array<division_variant, 4> variants = {{
    {
        .division = pedal_division,
        .object_name = "Pedal",
        .caption = "PEDAL",
        .slot_array = "Pedal_check",
        .slot_count = pedal_stop_slots,
        .slot_columns_of = pedal_stop_slots,
        .stop_frame_caption = "Registres des pédales",
        .coupler_frame_caption = "Tirasses",
        .coupler_array = "tirasse_pedal",
        .coupler_captions = {QStringLiteral("Réc/Ped. 8'"), QStringLiteral("G.O./Ped. 8'"),
                             QStringLiteral("Pos./Ped. 8'")},
        .coupler_label_prefix = "",
        .placement_prefix = "Pedal/",
        .key_knob = {"pedal_key_knob", "pedkeylabel", 12, 32, 12, 1},
        .divisional_knob = {"PedalDiv", "Label4", 0, 8, 0, 1},
        .volume_knob = {"pedal_volume_knob", "Label6", 10, 250, 10, 1},
        .random_button = "Cde_rnd_pedal",
        .keys_caption_french = "Nombre de pédales",
        .audition_files = pedal_audition_files,
        .stops_buffer = Pedal_Stops_list,
        .box_caption_prefix = "Pedalier   ",
        .tremulant_message = "",
        .has_tremulants = false,
        .has_grid_menu = true,
        .stops_sound_on_release = false,
        .start_rate_captions = {},
        .window = QRect(1125, 2550, 10665, 7470),
        .hint_bar = QRect(360, 120, 9975, 615),
        .hint_font_points = 8.25,
        .knob_rows = {{{840}, {1680}, {2400}}},
        .knob_width = 1935,
        .value_label_left = 2520,
        .help_width = 2895,
        .third_help_height = 615,
        .random_button_at = QPoint(720, 5520),
        .count_label_at = QPoint(720, 6240),
        .valider_at = QPoint(720, 6840),
        .stop_frame = QRect(3360, 1080, 3855, 5535),
        .coupler_frame = QRect(7680, 1080, 2415, 1575),
        .coupler_box_width = 1935,
        .tremulant_frames = {},
    },
    {
        .division = grand_orgue,
        .object_name = "Manual1",
        .caption = "G_Orgue",
        .slot_array = "Manual1_check",
        .slot_count = manual_stop_slots,
        .slot_columns_of = 35,
        .stop_frame_caption = "Registres du Grand-Orgue",
        .coupler_frame_caption = "Couplers",
        .coupler_array = "coupler_Manual1",
        .coupler_captions = {QStringLiteral("Pos./G.O. 8'"), QStringLiteral("Réc./G.O. 8'"),
                             QStringLiteral("G.O./G.O. 4'"), QStringLiteral("Pos./G.O. 16'"),
                             QStringLiteral("Réc./G.O. 16'"), QStringLiteral("G.O./G.O.16'"),
                             QStringLiteral("Pos./G.O. 4'"), QStringLiteral("réc./G.O. 4'")},
        .coupler_label_prefix = "",
        .placement_prefix = "Man1./",
        .key_knob = {"Manual1_key_knob", "Manual1keylabel", 24, 61, 24, 1},
        .divisional_knob = {"manual1Div", "Label4", 0, 8, 0, 1},
        .volume_knob = {"manual1_volume_knob", "Label6", 10, 250, 10, 10},
        .random_button = "Cde_rnd_Manual1",
        .keys_caption_french = "Nombre de touches",
        .audition_files = manual_audition_files,
        .stops_buffer = Manual1_Stops_list,
        .box_caption_prefix = "Grand-orgue   ",
        .tremulant_message = "manual1Tremulant = ",
        .has_tremulants = true,
        .has_grid_menu = false,
        .stops_sound_on_release = true,
        .start_rate_captions = {QStringLiteral("Vitesse de démarr."), QStringLiteral("Vitesse de démar.")},
        .window = QRect(60, 1560, 13860, 10230),
        .hint_bar = QRect(360, 120, 12975, 375),
        .hint_font_points = 9.75,
        .knob_rows = {{{840}, {1560}, {2280}}},
        .knob_width = 1695,
        .value_label_left = 2160,
        .help_width = 2655,
        .third_help_height = 735,
        .random_button_at = QPoint(480, 7080),
        .count_label_at = QPoint(480, 8160),
        .valider_at = QPoint(480, 8760),
        .stop_frame = QRect(2880, 720, 7335, 9135),
        .coupler_frame = QRect(10440, 720, 2415, 3375),
        .coupler_box_width = 1935,
        .tremulant_frames = {{{QRect(10320, 6240, 1695, 3615), 120, 1455, 855, 1080, 240},
                              {QRect(12000, 6240, 1695, 3615), 120, 1455, 855, 1080, 240}}},
    },
    {
        .division = positif,
        .object_name = "Manual2",
        .caption = "Positiv",
        .slot_array = "Manual2_check",
        .slot_count = manual_stop_slots,
        .slot_columns_of = 35,
        .stop_frame_caption = "Registres du Positif",
        .coupler_frame_caption = "Couplers",
        .coupler_array = "coupler_Manual2",
        .coupler_captions = {QStringLiteral("Pos./Pos. 4'"), QStringLiteral("Pos. Unisson Off"),
                             QStringLiteral("Pos./Pos. 16'"), QStringLiteral("Réc./Pos. 8'")},
        .coupler_label_prefix = "",
        .placement_prefix = "Man2./",
        .key_knob = {"Manual2_key_knob", "Manual2keylabel", 24, 61, 24, 1},
        .divisional_knob = {"Manual2Div", "Label4", 0, 8, 0, 1},
        .volume_knob = {"manual2_volume_knob", "Label6", 10, 250, 10, 10},
        .random_button = "Cde_rnd_Manual2",
        .keys_caption_french = "Nombre de touches",
        .audition_files = manual_audition_files,
        .stops_buffer = Manual2_Stops_list,
        .box_caption_prefix = "Positif   ",
        .tremulant_message = "manual2Tremulant = ",
        .has_tremulants = true,
        .has_grid_menu = false,
        .stops_sound_on_release = true,
        .start_rate_captions = wide_start_rate,
        .window = QRect(1260, 3240, 13680, 10230),
        .hint_bar = QRect(360, 120, 12975, 375),
        .hint_font_points = 8.25,
        .knob_rows = {{{840}, {1680}, {2400}}},
        .knob_width = 1935,
        .value_label_left = 2520,
        .help_width = 2895,
        .third_help_height = 735,
        .random_button_at = QPoint(720, 7080),
        .count_label_at = QPoint(720, 8160),
        .valider_at = QPoint(720, 8760),
        .stop_frame = QRect(3360, 600, 7335, 9255),
        .coupler_frame = QRect(10920, 600, 2415, 1815),
        .coupler_box_width = 2055,
        .tremulant_frames = {{wide_tremulant(QRect(10920, 2520, 2415, 3615)),
                              wide_tremulant(QRect(10920, 6240, 2415, 3615))}},
    },
    {
        .division = recit,
        .object_name = "Manual3",
        .caption = "Recit",
        .slot_array = "Manual3_check",
        .slot_count = manual_stop_slots,
        .slot_columns_of = 35,
        .stop_frame_caption = "Registres du Récit",
        .coupler_frame_caption = "Couplers",
        .coupler_array = "coupler_Manual3",
        .coupler_captions = {QStringLiteral("Réc./Réc. 4'"), QStringLiteral("Réc. Unisson Off"),
                             QStringLiteral("Réc./Réc; 16'")},
        .coupler_label_prefix = "Man3./",
        .placement_prefix = "Man3./",
        .key_knob = {"manual3_key_knob", "Manual3keylabel", 24, 61, 24, 1},
        .divisional_knob = {"Manual3Div", "Label4", 0, 8, 0, 1},
        .volume_knob = {"manual3_volume_knob", "Label6", 10, 250, 10, 10},
        .random_button = "Cde_rnd_Manual3",
        .keys_caption_french = "Nombre de touches",
        .audition_files = manual_audition_files,
        .stops_buffer = Manual3_Stops_List,
        .box_caption_prefix = "Recit   ",
        .tremulant_message = "manual3Tremulant = ",
        .has_tremulants = true,
        .has_grid_menu = false,
        .stops_sound_on_release = true,
        .start_rate_captions = wide_start_rate,
        .window = QRect(2040, 2430, 13725, 10230),
        .hint_bar = QRect(240, 120, 13215, 375),
        .hint_font_points = 8.25,
        .knob_rows = {{{840}, {1560}, {2280}}},
        .knob_width = 2055,
        .value_label_left = 2640,
        .help_width = 2895,
        .third_help_height = 735,
        .random_button_at = QPoint(720, 7080),
        .count_label_at = QPoint(720, 8160),
        .valider_at = QPoint(720, 8880),
        .stop_frame = QRect(3480, 600, 7335, 9255),
        .coupler_frame = QRect(11040, 600, 2415, 1815),
        .coupler_box_width = 2055,
        .tremulant_frames = {{wide_tremulant(QRect(11040, 2520, 2415, 3615)),
                              wide_tremulant(QRect(11040, 6240, 2415, 3615))}},
    },
}};

}  // namespace

// The reference stays valid until the program ends, so a caller may keep it.
const division_variant& division_variant_of(int division_number)
{
    // at() throws std::out_of_range for a number outside 0 to 3. A negative number is caught too,
    // since the cast turns it into a very large one.
    return variants.at(static_cast<size_t>(division_number));
}

// The box number is the position in that division's coupler_captions, so a change to the order of
// the Grand-Orgue captions needs the same change here.
QColor coupler_box_colour(int division_number, int box)
{
    if (division_number == grand_orgue) {
        // These are the three couplers whose captions end in 4': G.O., Pos. and Réc. to G.O.
        if (box == 2 || box == 6 || box == 7)
            return window_grey;
        // The three 16' couplers stand together at 3 to 5 and are olive.
        if (box >= 3 && box <= 5)
            return QColor(128, 128, 0);
    }
    // Reached by the two 8' couplers of the Grand-Orgue, boxes 0 and 1, and by every box of the
    // other divisions.
    return slot_blue;
}

// One table serves both tremulants of every division that has them, so they all start from the
// same values. The row number is the parameter number that knob_of takes and parameter_of_knob
// returns; moving a row therefore changes which knob sets which field.
const std::array<tremulant_parameter, 4>& tremulant_parameters()
{
    // Each row gives a caption, the lowest, highest and starting value, and the member the knob
    // writes, so the handlers can store a value without a case for each parameter. The period, for
    // example, runs from 0 to 400 and starts at 140. The second caption is empty because
    // build_tremulant_frame takes that one from start_rate_captions.
    static const std::array<tremulant_parameter, 4> rows = {{
        {"Periode", 0, 400, 140, &tremulant_entry::period},
        {"", 1, 100, 10, &tremulant_entry::start_rate},
        {"Vitesse d'arret", 1, 100, 6, &tremulant_entry::stop_rate},
        {"Amplitude", 1, 100, 8, &tremulant_entry::amp_mod_depth},
    }};
    return rows;
}

}  // namespace talverne
