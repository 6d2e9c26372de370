// The items of a division window, placed as designed (twips, 15 to the pixel).

#include "windows/background_colour.h"
#include "windows/click_anywhere.h"
#include "windows/control_array.h"
#include "windows/design_font.h"
#include "windows/division_window.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace talverne {

namespace {

// The size and weight come from design_font; only the family list is replaced. Qt tries the
// families in order, so a machine without Arial falls back to Liberation Sans, then DejaVu Sans.
QFont arial_bold(double points)
{
    QFont f = design_font(points, true);
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    return f;
}

// An index of 0 or more makes the label a member of a control array, while a negative one gives it
// a plain object name, as for the hint bar.
QLabel* make_label(QWidget* parent, const QString& name, int index, QPoint at_twips)
{
    auto* l = new QLabel(parent);
    if (index >= 0)
        set_array_member(l, name, index);
    else
        l->setObjectName(name);
    // QPoint division rounds to the nearest pixel, whereas twips() truncates. The two agree for
    // multiples of 15, but 370 twips would give 25 here and 24 there.
    l->move(at_twips / twips_per_pixel);
    return l;
}

// The rectangle is passed in twips and converted here, so callers can hand over the variant's
// places unchanged.
QGroupBox* make_frame(QWidget* parent, const char* name, const QString& caption, QRect place)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(twips(place.x(), place.y(), place.width(), place.height()));
    return f;
}

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption, QPoint at, double points)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Every button has the same size, 1935 x 495 twips or 129 x 33 pixels, so callers give only
    // the corner.
    b->setGeometry(twips(at.x(), at.y(), 1935, 495));
    b->setFont(design_font(points, true));
    return b;
}

}  // namespace

// The constructor runs this before sync_design_records() and connect_controls(). The values set
// while building therefore trigger no handler and write nothing to the records.
void DivisionWindow::build_layout()
{
    paint_background(this, window_grey);
    // Child widgets inherit this font unless they are given their own, as the buttons, the hint
    // bar and the stop frame are.
    setFont(design_font(8.25, true));
    const QRect& w = variant_.window;
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // All places are relative to this fixed-size child. A menu bar is managed by the outer layout,
    // so it takes its height above the client and shifts none of the designed places.
    client->setFixedSize(twips(0, 0, w.width(), w.height()).size());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client);
    // Must come after the layout is created, because build_menu() hands the bar to layout().
    if (variant_.has_grid_menu)
        build_menu(this);
    move(w.x() / twips_per_pixel, w.y() / twips_per_pixel);

    hint_ = make_label(client, QStringLiteral("Label7"), -1, variant_.hint_bar.topLeft());
    hint_->setGeometry(twips(variant_.hint_bar.x(), variant_.hint_bar.y(), variant_.hint_bar.width(),
                             variant_.hint_bar.height()));
    hint_->setFrameShape(QFrame::Box);
    hint_->setFont(design_font(variant_.hint_font_points, true));
    if (variant_.has_tremulants)
        paint_background(hint_, hint_yellow, hint_green);
    else
        paint_background(hint_, hint_yellow);
    // An explicit hide keeps the bar hidden when the window is shown. A placement request or an
    // audition shows it later, and a mouse release on a stop slot hides it again.
    hint_->hide();

    build_knobs(client);
    build_help_and_buttons(client);
    build_stop_frame(client);
    build_coupler_frame(client);
    // Without tremulants the tremulant pointers stay null, so code that touches them has to test
    // has_tremulants first.
    if (variant_.has_tremulants) {
        build_tremulant_frame(client, 0);
        build_tremulant_frame(client, 1);
    }
}

void DivisionWindow::build_menu(QWidget* owner)
{
    auto* bar = new QMenuBar(owner);
    bar->setObjectName(QStringLiteral("menu_bar"));
    auto* menu = bar->addMenu(QStringLiteral("Grid"));
    menu->setObjectName(QStringLiteral("Mnu_1"));
    QAction* grid = menu->addAction(QStringLiteral("grid"));
    grid->setObjectName(QStringLiteral("Mnu_grid"));
    grid->setShortcut(QKeySequence(Qt::Key_F6));
    addAction(grid);  // F6 works while the window is active, menu open or not
    connect(grid, &QAction::triggered, this, [this] { on_grid_menu(); });
    // The cast relies on build_layout() having installed a QVBoxLayout on this window.
    static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);
}

QScrollBar* DivisionWindow::make_knob(QWidget* parent, const knob_spec& spec, QRect place)
{
    auto* knob = new QScrollBar(Qt::Horizontal, parent);
    knob->setObjectName(QString::fromLatin1(spec.name));
    // The range goes in before the value because a scroll bar clamps its value to the current
    // range. With the default 0 to 99, a design value of 120 would be cut to 99.
    knob->setRange(spec.minimum, spec.maximum);
    knob->setValue(spec.design);
    knob->setSingleStep(1);
    knob->setPageStep(spec.large_step);
    knob->setGeometry(twips(place.x(), place.y(), place.width(), place.height()));
    return knob;
}

QLabel* DivisionWindow::make_value_label(QWidget* parent, const QString& name, QRect place)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(twips(place.x(), place.y(), place.width(), place.height()));
    l->setFrameShape(QFrame::Box);
    return l;
}

void DivisionWindow::build_knobs(QWidget* client)
{
    // Three parallel arrays indexed by row. The knobs and labels are held as addresses of the
    // member pointers, so the loop can fill the members themselves.
    const knob_spec* specs[3] = {&variant_.key_knob, &variant_.divisional_knob, &variant_.volume_knob};
    QScrollBar** knobs[3] = {&key_knob_, &divisional_knob_, &volume_knob_};
    QLabel** labels[3] = {&key_label_, &divisional_label_, &volume_label_};
    const QString captions[3] = {QString::fromUtf8(variant_.keys_caption_french),
                                 QStringLiteral("Nombre de divisions"), QStringLiteral("Volume des jeux")};
    for (int row = 0; row < 3; ++row) {
        const int caption_top = variant_.knob_rows[row].caption_top;
        // The captions take msg 3 to 5. The help texts made in build_help_and_buttons() take 0 to
        // 2, and together they fill msg_.
        QLabel* caption = make_label(client, QStringLiteral("msg"), 3 + row, QPoint(360, caption_top));
        caption->setText(captions[row]);
        caption->adjustSize();
        msg_[3 + row] = caption;
        const int knob_top = caption_top + 240;
        *knobs[row] = make_knob(client, *specs[row], QRect(360, knob_top, variant_.knob_width, 255));
        *labels[row] = make_value_label(client, QString::fromLatin1(specs[row]->label_name),
                                        QRect(variant_.value_label_left, knob_top, 495, 255));
        (*labels[row])->setText(QString::number(specs[row]->design));
    }
}

void DivisionWindow::build_help_and_buttons(QWidget* client)
{
    // The tops are 720 twips apart and the first two texts 735 high, so neighbours share one pixel
    // row: 3360 + 735 = 4095, just past 4080.
    static const int help_tops[3] = {3360, 4080, 4800};
    for (int i = 0; i < 3; ++i) {
        QLabel* help = make_label(client, QStringLiteral("msg"), i, QPoint(240, help_tops[i]));
        const int height = i == 2 ? variant_.third_help_height : 735;
        help->setGeometry(twips(240, help_tops[i], variant_.help_width, height));
        help->setWordWrap(true);
        help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        msg_[i] = help;
    }
    random_button_ = make_button(client, variant_.random_button, QStringLiteral("Choix aléatoire"),
                                 variant_.random_button_at, 8.25);
    count_label_ = make_value_label(client, QStringLiteral("Label1"),
                                    QRect(variant_.count_label_at, QSize(1935, 375)));
    count_label_->setAlignment(Qt::AlignCenter);
    valider_ = make_button(client, "Cde_Valide", QStringLiteral("Valider"), variant_.valider_at, 13.5);
}

void DivisionWindow::build_stop_frame(QWidget* client)
{
    QGroupBox* frame =
        make_frame(client, "Frame1", QString::fromUtf8(variant_.stop_frame_caption), variant_.stop_frame);
    paint_background(frame, light_blue);
    frame->setFont(arial_bold(9));
    const QString array = QString::fromLatin1(variant_.slot_array);
    for (int i = 0; i < variant_.slot_count; ++i) {
        auto* box = new CheckBox(QStringLiteral("Jeu non disponible"), frame);
        set_array_member(box, array, i);
        // Slots run down the first column, then the second. With 20 per column, slot 23 gets
        // column 1, row 3, and stands at 3720, 1200 twips. Every column after the first uses the
        // same left edge, so slot_count must not exceed twice slot_columns_of.
        const int column = i / variant_.slot_columns_of;
        const int row = i % variant_.slot_columns_of;
        box->setGeometry(twips(column == 0 ? 240 : 3720, 480 + 240 * row, 3375, 255));
        paint_background(box, slot_blue, slot_text);
        // Lets eventFilter() see mouse presses and releases before the box does. It recognises a
        // slot by its array name and reads the slot number from the array index, which must match
        // the position in slots_.
        box->installEventFilter(this);
        slots_.push_back(box);
    }
}

void DivisionWindow::build_coupler_frame(QWidget* client)
{
    QGroupBox* frame =
        make_frame(client, "Frame2", QString::fromUtf8(variant_.coupler_frame_caption), variant_.coupler_frame);
    paint_background(frame, division_ == grand_orgue ? QColor(192, 192, 192) : light_blue);
    const QString array = QString::fromLatin1(variant_.coupler_array);
    // The caption list alone decides how many boxes exist. Their order is also the index into
    // coupler_slots, so reordering captions reorders the records.
    for (int k = 0; k < variant_.coupler_captions.size(); ++k) {
        auto* box = new CheckBox(variant_.coupler_captions[k], frame);
        set_array_member(box, array, k);
        box->setGeometry(twips(240, 360 + 360 * k, variant_.coupler_box_width, 255));
        paint_background(box, coupler_box_colour(division_, k));
        couplers_.push_back(box);
    }
}

void DivisionWindow::build_tremulant_frame(QWidget* client, int t)
{
    const tremulant_frame_place& place = variant_.tremulant_frames[t];
    auto* frame = new QGroupBox(t == 0 ? QStringLiteral("TREMULANT 1") : QStringLiteral("TREMULANT 2"), client);
    set_array_member(frame, QStringLiteral("Tr_Frame"), t);
    frame->setGeometry(twips(place.frame.x(), place.frame.y(), place.frame.width(), place.frame.height()));

    auto* name = new QLineEdit(t == 0 ? QStringLiteral("Tremulant") : QStringLiteral("Tremulant 2"), frame);
    set_array_member(name, QStringLiteral("Tr_name"), t);
    name->setGeometry(twips(place.name_left, 360, place.name_width, 285));
    tremulant_names_[t] = name;

    for (int row = 0; row < 4; ++row) {
        const tremulant_parameter& p = tremulant_parameters()[row];
        // The second tremulant numbers its knobs upwards from the bottom: row 0 is knob 7 and row
        // 3 is knob 4. tremulant_of_knob() and parameter_of_knob() undo this, turning knob 6 into
        // tremulant 1, row 1.
        const int k = knob_of(t, row);
        const QString caption =
            row == 1 ? variant_.start_rate_captions[t] : QString::fromUtf8(p.caption);
        QLabel* text = make_label(frame, QStringLiteral("Tr_txt"), k, QPoint(120, 840 + 600 * row));
        text->setText(caption);
        text->adjustSize();

        // Each knob stands 240 twips below its caption. The last one starts at 2880 and ends at
        // 3135, clear of the "Use it" box at 3240.
        const int knob_top = 1080 + 600 * row;
        auto* knob = new QScrollBar(Qt::Horizontal, frame);
        set_array_member(knob, QStringLiteral("Tr_pot"), k);
        knob->setRange(p.minimum, p.maximum);
        knob->setValue(p.design);
        knob->setPageStep(1);
        knob->setGeometry(twips(120, knob_top, place.knob_width, 255));
        tremulant_knobs_[k] = knob;

        QLabel* value = make_label(frame, QStringLiteral("Tr_label"), k, QPoint(place.label_left, knob_top));
        value->setGeometry(twips(place.label_left, knob_top, 495, 255));
        value->setFrameShape(QFrame::Box);
        value->setAlignment(Qt::AlignCenter);
        paint_background(value, slot_blue);
        value->setText(QString::number(p.design));
        tremulant_labels_[k] = value;
    }

    auto* use_it = new CheckBox(QStringLiteral("Use it"), frame);
    set_array_member(use_it, QStringLiteral("use_it"), t);
    use_it->setGeometry(twips(place.use_it_left, 3240, 1695, 255));
    use_its_[t] = use_it;
}

// The records start as the design shows: captions, availability, knob values.
void DivisionWindow::sync_design_records()
{
    division_settings& s = settings();
    // Indexes match between widgets and records, so stop_slots needs at least as many entries as
    // the window has slots. The grid cells are left untouched.
    for (size_t i = 0; i < slots_.size(); ++i) {
        s.stop_slots[i].stop_name = slots_[i]->text();
        s.stop_slots[i].stop_available = slots_[i]->isEnabled();
        s.stop_slots[i].stop_selected = slots_[i]->isChecked();
    }
    for (size_t k = 0; k < couplers_.size(); ++k) {
        s.coupler_slots[k].coupler_caption = couplers_[k]->text();
        s.coupler_slots[k].coupler_selected = couplers_[k]->isChecked();
    }
    // Copied by hand because the knobs' change signals are not connected yet.
    s.key_count = key_knob_->value();
    s.divisional_count = divisional_knob_->value();
    s.stop_volume = volume_knob_->value();
    // The tremulant knob values are not copied here, as they belong to organ().tremulant_table and
    // not to the division's settings.
    if (variant_.has_tremulants) {
        for (int t = 0; t < 2; ++t) {
            s.tremulants[t].tremulant_name = tremulant_names_[t]->text();
            s.tremulants[t].tremulant_in_use = use_its_[t]->isChecked();
        }
    }
}

}  // namespace talverne
