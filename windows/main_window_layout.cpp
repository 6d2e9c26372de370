// The controls of the main window at their places, with their captions, colours
// and font. Places are in pixels inside the window's client area, or inside the
// frame that holds them.
#include "windows/main_window.h"

#include "windows/background_colour.h"
#include "windows/click_anywhere.h"
#include "windows/control_array.h"
#include "windows/design_font.h"
#include "windows/division_boxes.h"
#include "windows/section_viewer.h"
#include "windows/splash_picture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace talverne {

namespace {

// Grey backs the window's area and the option buttons, light grey the frames, light blue the
// division boxes; orange is used for the output line alone.
const QColor grey(128, 128, 128);
const QColor light_grey(192, 192, 192);
const QColor light_blue(128, 128, 255);
const QColor orange(255, 128, 0);

// The title is shown text that may change with the language, while the object name stays fixed:
// apply_english_texts finds the frame again by that name. The parent owns the frame, and `place`
// counts from the parent's corner.
QGroupBox* make_frame(QWidget* parent, const char* name, const QString& title, const QRect& place)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(place);
    paint_background(frame, light_grey);
    return frame;
}

// One option group of the window: a frame and its column of option buttons.
struct option_group {
    const char* frame;
    QString title;
    QRect place;
    // The group name under which option() finds the buttons, together with their index from 0.
    const char* option;
    int count;
    QPoint first;  // the first option's corner inside the frame; each next is 16 lower
    int width;
    // May hold fewer texts than `count`; the buttons beyond them start blank.
    QStringList captions;
};

// The table is built once, at the first call. Two of the groups with an empty caption list,
// "option_pipes" and "Option2", get their texts from read_inifile, which counts on 7 and 5 buttons
// there; a changed count here must be matched in its loops.
const std::array<option_group, 5>& option_groups()
{
    static const std::array<option_group, 5> groups = {{
        {"Frame1", QStringLiteral("CHOISIR UNE LISTE DE JEUX"), {16, 16, 425, 153}, "option_pipes", 7, {16, 24}, 393, {}},
        {"Frame9", QStringLiteral("ECRAN HORIZ."), {16, 176, 201, 97}, "Option_Horiz", 4, {8, 16}, 185,
         {QStringLiteral("Small                 792 pixels"), QStringLiteral("Medium            1016 pixels"),
          QStringLiteral("Medium Large   1272 pixels"), QStringLiteral("Large              1592 pixels")}},
        {"Frame10", QStringLiteral("ECRAN VERTIC."), {224, 176, 217, 97}, "Option_Vert", 4, {8, 16}, 201,
         {QStringLiteral("Small                     560 pixels"), QStringLiteral("Medium                  728 pixels"),
          QStringLiteral("Medium Large         920 pixels"), QStringLiteral("Large                   1160 pixels")}},
        {"Frame7", QStringLiteral("CHEMIN DU SAMPLE SET"), {224, 280, 217, 113}, "Option4", 5, {8, 24}, 201, {}},
        {"Frame4", QStringLiteral("DESTINATION DE L'ODF"), {224, 536, 217, 121}, "Option2", 5, {8, 24}, 201, {}},
    }};
    return groups;
}

// As with the frames, the name is the key for the later change of language, so it must stay the
// one listed in apply_english_texts.
QPushButton* make_button(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

// Word wrap lets a long text break inside its fixed rectangle, since the label never grows to fit
// it.
QLabel* make_label(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// Runs first among the constructor's building steps, because the later ones work on the controls
// made here. The controls are children of `area` or of a frame in it, so Qt deletes them with the
// window and the member pointers own nothing.
void MainWindow::build_layout()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("Main_area"));
    // Set on the area so that the controls inside inherit it, unless they set a font of their own.
    area->setFont(design_font(8.25, true));
    paint_background(area, grey);
    setCentralWidget(area);
    setGeometry(0, 0, 1066, 800);

    build_frames(area);
    build_division_frame(area);
    build_buttons(area);
    // Until this line viewer_ is null, which is why changeEvent tests it before use: an activation
    // change can reach the window earlier.
    viewer_ = new SectionViewer(area);

    // Over every other control until it is hidden.
    splash_ = new SplashPicture(area);
    splash_->setGeometry(0, 0, 15990, 12000);
    // Siblings are stacked in order of creation, so a control added to the area after this call
    // would lie over the picture.
    splash_->raise();
}

// Builds each option group from its table row, then the generals frame by hand. Radio buttons
// under one parent exclude each other, so giving every group its own frame keeps, for example, the
// horizontal and vertical screen choices independent.
void MainWindow::build_frames(QWidget* area)
{
    for (const option_group& g : option_groups()) {
        QGroupBox* frame = make_frame(area, g.frame, g.title, g.place);
        for (int i = 0; i < g.count; ++i) {
            auto* o = new OptionButton(i < g.captions.size() ? g.captions[i] : QString(), frame);
            // Stores the group name and index that option() searches for; without them
            // read_inifile could not reach the button.
            set_array_member(o, QString::fromLatin1(g.option), i);
            // Buttons are 17 high at a step of 16, so neighbours overlap by one pixel. In
            // "Option_Horiz" the tops are 16, 32, 48 and 64, and the last ends at 81 inside a
            // frame 97 high.
            o->setGeometry(g.first.x(), g.first.y() + 16 * i, g.width, 17);
            paint_background(o, grey);
        }
    }

    QGroupBox* generals = make_frame(area, "Frame6", QStringLiteral("GENERALS"), {224, 416, 217, 105});
    make_label(generals, "Label4", QStringLiteral("Nombre de Combinaisons Generales"), {24, 24, 193, 25});
    generalknob_ = new QScrollBar(Qt::Horizontal, generals);
    generalknob_->setObjectName(QStringLiteral("generalknob"));
    generalknob_->setGeometry(24, 56, 121, 17);
    generalknob_->setRange(0, 30);
    // Agrees with the "1" that Label5 starts with. No handler of this window is connected yet, so
    // the two starting values have to be kept equal by hand.
    generalknob_->setValue(1);
    label5_ = make_label(generals, "Label5", QStringLiteral("1"), {160, 56, 41, 17});
    label5_->setFrameShape(QFrame::Box);
}

void MainWindow::build_division_frame(QWidget* area)
{
    QGroupBox* frame = make_frame(area, "Ped_et_Kbd", QStringLiteral("PEDALIER ET CLAVIERS"), {8, 376, 209, 169});
    make_label(frame, "Label3", QStringLiteral("Cochez les éléments dans l'odre, de haut en bas."), {16, 24, 193, 33});
    static const std::array<const char*, 4> names = {"Pedalier_check", "Manual1_check", "Manual2_Check",
                                                     "Manual3_Check"};
    static const std::array<QString, 4> captions = {QStringLiteral("Pédalier"), QStringLiteral("Grand Orgue"),
                                                    QStringLiteral("Positif"), QStringLiteral("Récit")};
    // The loop index is the division number that division_box() takes: 0 is the pedal box, 1 to 3
    // the manuals. Tops are 64, 88, 112 and 136, so a fifth box at 160 would run past the frame's
    // height of 169.
    for (int d = 0; d < 4; ++d) {
        auto* box = new ClickAnywhere<DivisionBox>(captions[d], frame);
        box->setObjectName(QString::fromLatin1(names[d]));
        box->setGeometry(8, 64 + 24 * d, 193, 17);
        paint_background(box, light_blue);
        // Stored as a plain QCheckBox pointer; the order of this array must stay that of `names`
        // and `captions`.
        boxes_[d] = box;
    }
}

void MainWindow::build_buttons(QWidget* area)
{
    make_button(area, "Command1", QStringLiteral("Choisir une Console"), {16, 320, 185, 41});
    make_button(area, "Cde_creer_odf", QStringLiteral("Creer ODF"), {24, 592, 89, 41});
    make_button(area, "Cde_save_ODF", QStringLiteral("Sauver ODF"), {120, 592, 89, 41});
    outputtext_ = new QLineEdit(QStringLiteral("Pas encore d'ODF"), area);
    outputtext_->setObjectName(QStringLiteral("outputtext"));
    outputtext_->setGeometry(8, 664, 1041, 33);
    // Changes a copy of the palette, so the other colour roles keep their values; Base is the role
    // a line edit uses behind its text.
    QPalette pal = outputtext_->palette();
    pal.setColor(QPalette::Base, orange);
    outputtext_->setPalette(pal);
}

// Needs build_layout to have run. Each name must match an object name given there exactly:
// findChild returns null for an unknown name, and the result is used at once. Texts go through
// Latin-1, so a character outside it would come out wrong. Controls not listed, such as "Frame6",
// keep their captions.
void MainWindow::apply_english_texts()
{
    static const std::array<std::pair<const char*, const char*>, 6> frames = {{
        {"Frame1", "SELECT A LIST OF STOPS"},
        {"Frame4", "ODF DESTINATION PATH"},
        {"Frame7", "SAMPLE SET PATH"},
        {"Frame9", "SCREEN HOR."},
        {"Frame10", "SCREEN VERT."},
        {"Ped_et_Kbd", "PEDALS AND MANUALS"},
    }};
    static const std::array<std::pair<const char*, const char*>, 3> buttons = {{
        {"Command1", "Select a Console"},
        {"Cde_creer_odf", "Make ODF"},
        {"Cde_save_ODF", "Save ODF"},
    }};
    // findChild searches all levels below the window, so frames inside the central area are found
    // from here.
    for (const auto& [name, text] : frames)
        findChild<QGroupBox*>(QString::fromLatin1(name))->setTitle(QString::fromLatin1(text));
    for (const auto& [name, text] : buttons)
        findChild<QPushButton*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
}

}  // namespace talverne
