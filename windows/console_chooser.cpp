/*
 * Builds the window where the user sets up the organ console, and writes each choice into
 * organ().console as it is made. The constructor creates the widgets group by group and connects
 * them, then load() sets the starting choices, so it must run last. Text boxes reach the record
 * through keep_in_step, the other widgets through small handlers. A click on a wood picture
 * travels by way of hovered_wood_ and next_wood_slot_ into one of the Bois boxes, and the box's
 * own change then updates the record. Closing the window merely hides it.
 */
#include "windows/console_chooser.h"

#include "generation/organ_description.h"
#include "platform/random.h"
#include "windows/click_anywhere.h"
#include "windows/console_pictures.h"
#include "windows/control_array.h"
#include "windows/design_font.h"
#include "windows/picture_box.h"
#include "windows/window_activation.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <functional>

namespace talverne {

namespace {

const QColor window_grey(128, 128, 128);
const QColor orange(255, 128, 0);
const QColor light_grey(192, 192, 192);

constexpr int picture_side = twips(990);
// Leaves a gap of 4 pixels between neighbouring pictures.
constexpr int picture_pitch = picture_side + 4;
// Three picture columns after the left margin of 8, with 8 more pixels before the right-hand
// groups.
constexpr int right_column = 16 + 3 * picture_pitch;

// Changes one palette role and leaves the others alone. A label or window shows its Window role, a
// line edit its Base role, so the caller must name the one its widget paints with. The auto-fill
// is what makes a plain label paint a background at all.
void set_background(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel* add_label(const QString& name, const QString& text, QRect place, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

// The label rows: the four division labels with their columns, then the four
// free labels with their positions. A limit of 0 leaves typing unlimited.
struct division_row {
    int text_limit;
};
constexpr std::array<division_row, 4> division_rows = {{{8}, {9}, {9}, {0}}};

// The headings place their words with runs of blanks; in the design font "COL"
// and "X" start about 102 pixels in and "Y" about 146, so the boxes stand there,
// each starting a little left of its word as the text inside it does.
struct label_columns {
    int text_width = 96;
    int second_left = 100;  // `label_col` and `CSL_X`
    int column_width = 30;
    int position_width = 40;
    int third_left = 144;  // `CSL_Y`
};
constexpr label_columns columns;

}  // namespace

// The font is set on the window, so the children take it unless they set their own, as Label2 and
// buttonlabel do.
ConsoleChooser::ConsoleChooser()
{
    track_window_activation();
    setObjectName(QStringLiteral("CONSOLE"));
    setWindowTitle(QStringLiteral("CHOIX DE LA CONSOLE"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    set_background(this, QPalette::Window, window_grey);
    setFont(design_font(8.25, false));
    // The right-hand frames are 300 wide, which leaves a margin of 16. On the left the wood frame
    // ends at 5 * picture_pitch + 144, so 26 pixels stay free below it.
    setFixedSize(right_column + 316, 5 * picture_pitch + 170);
    build_pictures();
    build_woods();
    build_enclosures();
    build_label_rows();
    build_volume();
    build_button_styles();
    Command1 = new QPushButton(QStringLiteral("O.K"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(right_column, height() - 40, 90, 30);
    // There is nothing to apply here: the record already holds every value by the time the button
    // is pressed.
    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);
    load();
}

// The text is set before any handler is connected, so this call does not touch the record. Callers
// set a length limit next and call keep_in_step last, so that the record receives the text as the
// box really holds it.
QLineEdit* ConsoleChooser::add_text(const QString& name, int index, const QString& text, QRect place,
                                    QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    set_array_member(box, name, index);
    box->setGeometry(place);
    box->setText(text);
    return box;
}

// Keeps one text field of the record equal to its box; the box's design text is
// written at once.
static void keep_in_step(QLineEdit* box, std::function<QString&()> field)
{
    // textChanged also fires when code calls setText, which is how picture clicks and random woods
    // reach the record; textEdited would miss them. The field is looked up anew at each change,
    // and the connection ends with the box, its context object.
    QObject::connect(box, &QLineEdit::textChanged, box, [field](const QString& t) { field() = t; });
    // The design text went in before the connection was made, so it has to be copied by hand.
    field() = box->text();
}

void ConsoleChooser::build_pictures()
{
    for (int i = 0; i < 15; ++i) {
        auto* picture = new PictureBox(this);
        set_array_member(picture, QStringLiteral("Picture1"), i);
        // Row by row, three to a row: picture 7 stands in column 1 of row 2, both counted from 0.
        picture->setGeometry(8 + picture_pitch * (i % 3), 8 + picture_pitch * (i / 3), picture_side, picture_side);
        picture->set_picture_when_shown([i] { return wood_sample_picture(i, picture_side); });
        connect(picture, &PictureBox::hovered, this, [this, i] { picture_hovered(i); });
        connect(picture, &PictureBox::clicked, this, [this, i] { picture_clicked(i); });
    }
}

void ConsoleChooser::build_woods()
{
    const int top = 8 + 5 * picture_pitch + 4;
    const int width = 3 * picture_pitch - 4;
    Label3 = add_label(QStringLiteral("Label3"), QStringLiteral("numéro de boiserie"), {8, top, width, 18}, this);
    Label2 = add_label(QStringLiteral("Label2"), QStringLiteral(" "), {8, top + 20, width, 20}, this);
    Label2->setFont(design_font(9.75, true));
    set_background(Label2, QPalette::Window, orange);
    Cde_boiserie = new QPushButton(QStringLiteral("Aleatoire"), this);
    Cde_boiserie->setObjectName(QStringLiteral("Cde_boiserie"));
    Cde_boiserie->setGeometry(8, top + 44, 100, 26);
    connect(Cde_boiserie, &QPushButton::clicked, this, &ConsoleChooser::random_woods);

    Frame2 = new QGroupBox(QStringLiteral("BOISERIES"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(8, top + 76, width, 56);
    const QString design_woods[5] = {QStringLiteral("25"), QStringLiteral("24"), QStringLiteral("25"),
                                     QStringLiteral("24"), QStringLiteral("5")};
    for (int s = 0; s < 5; ++s) {
        Bois[s] = add_text(QStringLiteral("Bois"), s, design_woods[s], {8 + 40 * s, 22, 32, 24}, Frame2);
        // Two characters are enough for the highest number the pictures offer, 30.
        Bois[s]->setMaxLength(2);
        keep_in_step(Bois[s], [s]() -> QString& { return organ().console.wood_numbers[s]; });
    }
    // Goes through all five boxes, so it has to wait until the loop has created them.
    paint_wood_slots();
}

void ConsoleChooser::build_enclosures()
{
    frame1 = new QGroupBox(QStringLiteral("Boîtes d'expression"), this);
    frame1->setObjectName(QStringLiteral("frame1"));
    frame1->setGeometry(right_column, 8, 300, 50);
    for (int i = 0; i < 4; ++i) {
        // The four buttons share frame1 as parent, which makes Qt keep them exclusive. The
        // button's index is itself the number of enclosures.
        Option1[i] = new OptionButton(QString::number(i), frame1);
        set_array_member(Option1[i], QStringLiteral("Option1"), i);
        Option1[i]->setGeometry(12 + 70 * i, 22, 60, 22);
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) { enclosure_toggled(i, on); });
    }
}

void ConsoleChooser::build_label_rows()
{
    const QString design_labels[4] = {QStringLiteral("PEDALIER"), QStringLiteral("G.ORGUE"),
                                      QStringLiteral("POSITIF"), QStringLiteral("RECIT")};
    const QString design_x[4] = {QStringLiteral("350"), QStringLiteral("450"), QStringLiteral("550"),
                                 QStringLiteral("450")};
    const QString design_y[4] = {QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("20"),
                                 QStringLiteral("60")};
    const int x = right_column;
    auto* heading = add_label(QStringLiteral("LABEL_csl"), QStringLiteral("LABELS                    COL"),
                              {x, 66, 300, 18}, this);
    // Both headings carry the same object name; this property tells them apart, 1 for the division
    // labels and 0 for the free ones.
    heading->setProperty("index", 1);
    for (int k = 0; k < 4; ++k) {
        const int top = 86 + 26 * k;
        QLineEdit* text =
            add_text(QStringLiteral("CSL_Label"), 4 + k, design_labels[k], {x, top, columns.text_width, 24}, this);
        if (division_rows[k].text_limit > 0)
            text->setMaxLength(division_rows[k].text_limit);
        keep_in_step(text, [k]() -> QString& { return organ().console.division_labels[k].label_text; });
        // The divisions start in columns 1 to 4, in row order.
        QLineEdit* column = add_text(QStringLiteral("label_col"), k, QString::number(k + 1),
                                      {x + columns.second_left, top, columns.column_width, 24}, this);
        column->setMaxLength(1);
        keep_in_step(column, [k]() -> QString& { return organ().console.division_labels[k].label_column; });
    }
    heading = add_label(QStringLiteral("LABEL_csl"), QStringLiteral("LABELS                    X            Y"),
                        {x, 194, 300, 18}, this);
    heading->setProperty("index", 0);
    for (int k = 0; k < 4; ++k) {
        const int top = 214 + 26 * k;
        // A free label starts empty, though its position boxes already hold usable design values.
        QLineEdit* text = add_text(QStringLiteral("CSL_Label"), k, QString(), {x, top, columns.text_width, 24}, this);
        keep_in_step(text, [k]() -> QString& { return organ().console.free_labels[k].label_text; });
        QLineEdit* lx = add_text(QStringLiteral("CSL_X"), k, design_x[k],
                                  {x + columns.second_left, top, columns.position_width, 24}, this);
        keep_in_step(lx, [k]() -> QString& { return organ().console.free_labels[k].label_x; });
        QLineEdit* ly = add_text(QStringLiteral("CSL_Y"), k, design_y[k],
                                  {x + columns.third_left, top, columns.position_width, 24}, this);
        keep_in_step(ly, [k]() -> QString& { return organ().console.free_labels[k].label_y; });
    }
}

void ConsoleChooser::build_volume()
{
    const int x = right_column;
    Label4 = add_label(QStringLiteral("Label4"), QStringLiteral("Volume général"), {x, 322, 200, 18}, this);
    organvolume_knob = new QScrollBar(Qt::Horizontal, this);
    organvolume_knob->setObjectName(QStringLiteral("organvolume_knob"));
    organvolume_knob->setGeometry(x, 342, 240, 18);
    organvolume_knob->setRange(1, 100);
    organvolume_knob->setSingleStep(1);
    organvolume_knob->setPageStep(1);
    // Connected to no handler yet, so the record and Label5 get their first value from load().
    organvolume_knob->setValue(1);
    Label5 = add_label(QStringLiteral("Label5"), QString(), {x + 250, 342, 40, 18}, this);
    connect(organvolume_knob, &QScrollBar::valueChanged, this, &ConsoleChooser::volume_changed);
}

void ConsoleChooser::build_button_styles()
{
    Frame3 = new QGroupBox(QStringLiteral("Boutons"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(right_column, 368, 300, 112);
    const QSize picture_size(60, 80);
    for (int i = 0; i < 2; ++i) {
        auto* style = new PictureBox(Frame3);
        set_array_member(style, QStringLiteral("bouton"), i);
        style->setGeometry(12 + 72 * i, 24, picture_size.width(), picture_size.height());
        style->set_picture_when_shown([i, picture_size] { return button_style_picture(i, picture_size); });
        connect(style, &PictureBox::clicked, this, [this, i] { style_clicked(i); });
    }
    // This caption is more than display: load() reads it back as the starting style number, so it
    // must stay a plain number.
    buttonlabel = add_label(QStringLiteral("buttonlabel"), QStringLiteral("1"), {170, 54, 40, 20}, Frame3);
    buttonlabel->setFont(design_font(12, true));
}

// The window's load: its own English captions, one enclosure, and the record
// brought in step with the knob and the style display.
void ConsoleChooser::load()
{
    // The widgets are built with their French captions, so French needs no step of its own.
    if (!organ().app.french())
        switch_to_english();
    // Sends toggled, and enclosure_toggled then writes 1 to the record; this works because
    // build_enclosures has already connected it.
    Option1[1]->setChecked(true);
    // Called directly because the knob already stands at 1, and setting the same value again would
    // send no signal.
    volume_changed(organvolume_knob->value());
    organ().console.button_style = buttonlabel->text().toInt();
}

void ConsoleChooser::switch_to_english()
{
    setWindowTitle(QStringLiteral("PLEASE, SELECT A CONSOLE"));
    Frame2->setTitle(QStringLiteral("WOOD PANNELS"));
    Frame3->setTitle(QStringLiteral("BUTTONS STYLE"));
    Label3->setText(QStringLiteral("Wood number"));
    Label4->setText(QStringLiteral("Main volume"));
    Cde_boiserie->setText(QStringLiteral("Random"));
}

void ConsoleChooser::enclosure_toggled(int index, bool checked)
{
    // Choosing another button sends two signals, one for the button going off and one for the
    // button coming on. Without this test the one going off could write its old index over the new
    // choice.
    if (checked)
        organ().console.enclosure_count = index;
}

void ConsoleChooser::volume_changed(int value)
{
    organ().console.organ_volume = value;
    Label5->setText(QString::number(value));
}

void ConsoleChooser::style_clicked(int index)
{
    // The record counts styles from 1 and the pictures from 0, so the tablet, picture 1, is stored
    // as 2.
    organ().console.button_style = index + 1;
    buttonlabel->setText(QString::number(index + 1));
}

void ConsoleChooser::picture_hovered(int index)
{
    // Each picture stands for a pair of wood numbers: picture 4 shows "N° 9 / 10". The odd one is
    // remembered for the click that may follow.
    Label2->setText(QStringLiteral("N° ") + QString::number(2 * index + 1) + QStringLiteral(" / ")
                    + QString::number(2 * index + 2));
    hovered_wood_ = 2 * index + 1;
}

// The console and vertical-key backgrounds (slots 1 and 3) take the even number
// of the pair, the other three the odd one.
void ConsoleChooser::picture_clicked(int index)
{
    // A click can arrive when the last hover noted belongs to another picture. Without this step
    // the box would get that picture's number.
    if (hovered_wood_ != 2 * index + 1)
        picture_hovered(index);  // the pointer is over the clicked picture
    const int s = next_wood_slot_;
    // A click on picture 4 puts 10 into slot 1 or 3, and 9 into slot 0, 2 or 4.
    const int extra = (s == 1 || s == 3) ? 1 : 0;
    Bois[s]->setText(QString::number(num(hovered_wood_) + extra));
    // After slot 4 it starts again at 0, so five clicks go once round the boxes and a sixth
    // replaces the first. The repaint below must follow, or the orange mark would stay on the box
    // just filled.
    next_wood_slot_ = (s + 1) % 5;
    paint_wood_slots();
}

void ConsoleChooser::random_woods()
{
    // Each draw serves two neighbouring boxes: a draw of 7 gives 14 and 15. Slot 4 keeps its
    // number, and the next picture click still fills the slot marked before.
    const int a = 2 * random_between(0, 14);
    const int b = 2 * random_between(0, 14);
    Bois[0]->setText(QString::number(a));
    Bois[1]->setText(QString::number(a + 1));
    Bois[2]->setText(QString::number(b));
    Bois[3]->setText(QString::number(b + 1));
}

void ConsoleChooser::paint_wood_slots()
{
    // Orange marks the box that the next picture click will fill.
    for (int s = 0; s < 5; ++s)
        set_background(Bois[s], QPalette::Base, s == next_wood_slot_ ? orange : light_grey);
}

void ConsoleChooser::move_to_design_place() { move(twips(7700), twips(900)); }

// Whenever the window is shown, or the user turns to it from another window of
// the program, it goes back to its place; coming back from another program does
// not move it.
bool ConsoleChooser::event(QEvent* event)
{
    if (event->type() == QEvent::Show
        || (event->type() == QEvent::WindowActivate && turned_to_from_program_window(this)))
        move_to_design_place();
    // The event still goes on to QWidget, which does the normal work of showing and activating.
    return QWidget::event(event);
}

// The close box hides the window as "O.K" does; every value stays.
void ConsoleChooser::closeEvent(QCloseEvent* event)
{
    // Refusing the event keeps Qt from closing the window; hide() then takes it off the screen
    // with its widgets intact.
    event->ignore();
    hide();
}

}  // namespace talverne
