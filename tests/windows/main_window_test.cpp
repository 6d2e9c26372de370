/*
 * Drives the main window through its real widgets and checks both what the user sees and what
 * lands in the organ description. Each test gets a new window from the fixture with the splash
 * picture out of the way, then looks up controls by object name, or by name and index for control
 * arrays, and clicks or sets them. Results are read back from organ(), the recorded messages, the
 * fake dialog answer and the other windows. The first tests pin layout, captions, colours and
 * shortcuts; the later ones pin behaviour, above all the numbering of keyboards by the order in
 * which their boxes are ticked.
 */
#include "windows/main_window_fixture.h"

#include "cut_text.h"
#include "windows/console_chooser.h"
#include "windows/division_boxes.h"
#include "windows/division_window.h"
#include "windows/layout_grid.h"
#include "windows/splash_picture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <vector>

namespace talverne::testing {
namespace {

// Starts each test with a shown main window and a hidden splash picture, so that simulated mouse
// clicks land on the controls.
class MainWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base set-up must run first: it destroys the windows and resets the organ, so a
        // window shown before it would be lost.
        MainWindowFixture::SetUp();
        show_without_splash();
    }
};

// Gives one way to compare captions across widget classes. A group box keeps its caption in its
// title; labels, buttons and line edits expose a "text" property. A widget without that property
// yields an invalid variant, which becomes an empty string, so the table can list such a control
// with QString().
QString caption_of(const QWidget* w)
{
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return w->property("text").toString();
}

// One row of the layout table: how to find a control and what it must look like.
struct placed_control {
    const char* name;
    int index;  // -1: not an array member
    // Relative to the parent widget, as QWidget::geometry() reports it, so controls inside a frame
    // count from that frame's corner and not from the window's.
    QRect place;
    QString caption;
};

// Pins position, size and starting caption together. For control arrays one member stands for the
// row of options, for example index 6 of option_pipes at y 120.
TEST_F(MainWindowTest, ControlsStandAtTheirPlacesWithTheirCaptions)
{
    const std::vector<placed_control> controls = {
        {"Frame1", -1, {16, 16, 425, 153}, QStringLiteral("CHOISIR UNE LISTE DE JEUX")},
        {"option_pipes", 6, {16, 120, 393, 17}, QString()},
        {"Frame9", -1, {16, 176, 201, 97}, QStringLiteral("ECRAN HORIZ.")},
        {"Option_Horiz", 2, {8, 48, 185, 17}, QStringLiteral("Medium Large   1272 pixels")},
        {"Frame10", -1, {224, 176, 217, 97}, QStringLiteral("ECRAN VERTIC.")},
        {"Option_Vert", 3, {8, 64, 201, 17}, QStringLiteral("Large                   1160 pixels")},
        {"Frame7", -1, {224, 280, 217, 113}, QStringLiteral("CHEMIN DU SAMPLE SET")},
        {"Option4", 4, {8, 88, 201, 17}, QString()},
        {"Command1", -1, {16, 320, 185, 41}, QStringLiteral("Choisir une Console")},
        {"Ped_et_Kbd", -1, {8, 376, 209, 169}, QStringLiteral("PEDALIER ET CLAVIERS")},
        {"Label3", -1, {16, 24, 193, 33}, QStringLiteral("Cochez les éléments dans l'odre, de haut en bas.")},
        {"Pedalier_check", -1, {8, 64, 193, 17}, QStringLiteral("Pédalier")},
        {"Manual1_check", -1, {8, 88, 193, 17}, QStringLiteral("Grand Orgue")},
        {"Manual2_Check", -1, {8, 112, 193, 17}, QStringLiteral("Positif")},
        {"Manual3_Check", -1, {8, 136, 193, 17}, QStringLiteral("Récit")},
        {"Frame6", -1, {224, 416, 217, 105}, QStringLiteral("GENERALS")},
        {"Label4", -1, {24, 24, 193, 25}, QStringLiteral("Nombre de Combinaisons Generales")},
        {"generalknob", -1, {24, 56, 121, 17}, QString()},
        {"Label5", -1, {160, 56, 41, 17}, QStringLiteral("1")},
        {"Frame4", -1, {224, 536, 217, 121}, QStringLiteral("DESTINATION DE L'ODF")},
        {"Option2", 0, {8, 24, 201, 17}, QString()},
        {"Cde_creer_odf", -1, {24, 592, 89, 41}, QStringLiteral("Creer ODF")},
        {"Cde_save_ODF", -1, {120, 592, 89, 41}, QStringLiteral("Sauver ODF")},
        {"outputtext", -1, {8, 664, 1041, 33}, QStringLiteral("Pas encore d'ODF")},
        {"EditText", -1, {448, 624, 601, 25}, QStringLiteral("Text1")},
    };
    for (const placed_control& c : controls) {
        const QString name = QString::fromLatin1(c.name);
        QWidget* w = c.index < 0 ? main().findChild<QWidget*>(name) : array_member<QWidget>(&main(), name, c.index);
        // Stops the test here, since the checks below dereference the pointer; a wrong place or
        // caption only records a failure and the loop goes on.
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.place) << c.name;
        EXPECT_EQ(caption_of(w), c.caption) << c.name;
    }
}

TEST_F(MainWindowTest, ColoursAndFont)
{
    // Reads the palette rather than painted pixels, so the result does not depend on the platform
    // style's drawing.
    const auto background = [](const QWidget* w) { return w->palette().color(QPalette::Window); };
    EXPECT_EQ(background(main().centralWidget()), QColor(128, 128, 128));
    EXPECT_EQ(background(child<QWidget>("Frame4")), QColor(192, 192, 192));
    EXPECT_EQ(background(main().option(QStringLiteral("option_pipes"), 0)), QColor(128, 128, 128));
    EXPECT_EQ(background(child<QWidget>("Manual3_Check")), QColor(128, 128, 255));
    // A text field paints its background with the Base role, not with Window.
    EXPECT_EQ(main().outputtext()->palette().color(QPalette::Base), QColor(255, 128, 0));
    const QFont f = child<QWidget>("Label3")->font();
    EXPECT_TRUE(f.bold());
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 8.25);
}

// Compares the width Qt asks for, indicator and margins included, with the fixed width the layout
// grants.
TEST_F(MainWindowTest, NoFixedCaptionIsCutAtItsControlsWidth)
{
    for (QAbstractButton* b : main().findChildren<QAbstractButton*>()) {
        // Buttons without a caption have no text to cut, yet their size hint may still exceed
        // their width.
        if (!b->text().isEmpty())
            EXPECT_LE(b->sizeHint().width(), b->width()) << b->objectName().toStdString() << " "
                                                         << b->text().toStdString();
    }
}

// The labels too, wrapped ones within their height, in both languages; the
// hidden splash picture and the menu bar's own overflow button are not shown.
TEST_F(MainWindowTest, NoFixedTextIsCut)
{
    // Asks whether a widget would show if the main window did, so it singles out widgets hidden
    // themselves or through a parent.
    const auto hidden = [this](const QWidget* w) { return !w->isVisibleTo(&main()); };
    expect_no_cut_text(main(), hidden);
    // Changes the texts of the same window in place, so the check of the starting texts has to
    // come first.
    main().apply_english_texts();
    expect_no_cut_text(main(), hidden);
}

// An empty shortcut in the table is checked too: those entries must have none. Index -1 means a
// single action, any other index a member of a control array.
TEST_F(MainWindowTest, MenusWithCaptionsAndShortcuts)
{
    struct entry {
        const char* name;
        int index;
        QString caption;
        QKeySequence shortcut;
    };
    const std::vector<entry> entries = {
        {"open_pipe_list", -1, QStringLiteral("Ouvrir une liste 'pipes'"), Qt::Key_F9},
        {"MNU_create_ODf", -1, QStringLiteral("Creer fichier ODF"), {}},
        {"MNU_QUIT", -1, QStringLiteral("Quitter"), {}},
        {"mnu_console", -1, QStringLiteral("Choisir console"), Qt::Key_F8},
        {"MNU_Grid", -1, QStringLiteral("Grille"), Qt::Key_F6},
        {"mnu_liste", 0, QStringLiteral("Organ"), Qt::Key_F1},
        {"mnu_liste", 4, QStringLiteral("Récit"), Qt::Key_F5},
        {"mnu_liste", 5, QStringLiteral("Generals"), QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"mnu_liste", 6, QStringLiteral("Divisionals"), QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"mnu_liste", 7, QStringLiteral("Coupleurs"), QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"mnu_liste", 8, QStringLiteral("Sommiers"), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnu_liste", 9, QStringLiteral("Labels"), QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"mnu_liste", 10, QStringLiteral("tremulants"), QKeySequence(Qt::CTRL | Qt::Key_T)},
    };
    for (const entry& e : entries) {
        QAction* a = e.index < 0 ? child<QAction>(e.name) : array_member<QAction>(&main(), QString::fromLatin1(e.name), e.index);
        ASSERT_NE(a, nullptr) << e.name << e.index;
        EXPECT_EQ(a->text(), e.caption);
        EXPECT_EQ(a->shortcut(), e.shortcut) << e.name << e.index;
    }
    EXPECT_EQ(child<QMenu>("MNU_1")->title(), QStringLiteral("Fichiers"));
    EXPECT_EQ(child<QMenu>("mnu2")->title(), QStringLiteral("Console"));
    EXPECT_EQ(child<QMenu>("mnu_sections")->title(), QStringLiteral("Sections"));
}

// The choices are filled in after the window was built, so the test passes only if an option reads
// its entry at the moment it is selected. Index 2 of option_pipes must give stop_list_choices[2],
// "third.pipes". One option is selected by mouse and the others from code, and both ways must
// work.
TEST_F(MainWindowTest, OptionsSetTheirChoiceWhenSelected)
{
    app_settings& app = organ().app;
    app.stop_list_choices[2] = QStringLiteral("third.pipes");
    app.destination_choices[3] = QStringLiteral("C:\\out4");
    app.sample_root_choices[4] = QStringLiteral("D:\\root5\\");
    main().option(QStringLiteral("option_pipes"), 2)->setChecked(true);
    click_box(main().option(QStringLiteral("Option2"), 3));
    main().option(QStringLiteral("Option4"), 4)->setChecked(true);
    main().option(QStringLiteral("Option_Horiz"), 2)->setChecked(true);
    main().option(QStringLiteral("Option_Vert"), 0)->setChecked(true);

    const main_choices& m = organ().main;
    EXPECT_EQ(m.stop_list_name, QStringLiteral("third.pipes"));
    EXPECT_EQ(m.destination_folder, QStringLiteral("C:\\out4"));
    EXPECT_EQ(m.sample_root, QStringLiteral("D:\\root5\\"));
    // The stored size is a lower-case word without the pixel count, unlike the caption "Medium
    // Large   1272 pixels".
    EXPECT_EQ(m.screen_size_horiz, QStringLiteral("medium large"));
    EXPECT_EQ(m.screen_size_vert, QStringLiteral("small"));
}

// Building and showing the window must not record a size by itself; both fields stay empty until
// an option is selected.
TEST_F(MainWindowTest, ScreenSizesStayUnsetUntilClicked)
{
    main();
    EXPECT_TRUE(organ().main.screen_size_horiz.isEmpty());
    EXPECT_TRUE(organ().main.screen_size_vert.isEmpty());
}

// One change of the knob must update the stored count and the label beside it, which starts at
// "1".
TEST_F(MainWindowTest, GeneralKnobFeedsCountAndLabel)
{
    main().generalknob()->setValue(30);
    EXPECT_EQ(organ().main.generals_count, 30);
    EXPECT_EQ(child<QLabel>("Label5")->text(), QStringLiteral("30"));
}

// The boxes in tick order, and the manual number each keyboard gets.
struct tick_order {
    // Also becomes the test's name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    // Box indexes: 0 is the pedal box, 1 to 3 are the keyboards. A repeated index is a second
    // click on the same box.
    std::vector<int> order;
    std::array<maybe_int, 4> manual_numbers;  // index 0 unused
    // Empty, not zero, as long as no keyboard has been ticked.
    maybe_int manual_count;
    maybe_int has_pedals;
};

// Each order runs as its own test with a fresh organ, so numbering starts again at 1 every time.
class DivisionBoxOrder : public MainWindowTest, public ::testing::WithParamInterface<tick_order> {};

TEST_P(DivisionBoxOrder, KeyboardsAreNumberedInTickOrder)
{
    const tick_order& t = GetParam();
    for (int d : t.order)
        click_box(main().division_box(d));
    // Starts at 1 because the pedal box gets no manual number; it only sets has_pedals.
    for (int d = 1; d < 4; ++d)
        EXPECT_EQ(organ().divisions[d].manual_number, t.manual_numbers[d]) << d;
    EXPECT_EQ(organ().main.manual_count, t.manual_count);
    EXPECT_EQ(organ().main.has_pedals, t.has_pedals);
    for (int d : t.order) {
        // The organ stores 2 for a ticked box while the widget itself shows the grey, partially
        // checked state, whose Qt value is 1. The two numbers are not interchangeable.
        EXPECT_EQ(organ().main.division_boxes[d], 2);
        EXPECT_EQ(main().division_box(d)->checkState(), Qt::PartiallyChecked);
    }
}

// In the order 3, 1, 2 the boxes get the numbers 1, 2, 3, so division 1 holds 2, division 2 holds
// 3 and division 3 holds 1. In 0, 1, 2, 3, 3, 1, 0 the last three clicks hit boxes already grey
// and change neither the numbers nor the count of 3. The pedal never raises the count: 2 then 0
// leaves it at 1.
INSTANTIATE_TEST_SUITE_P(
    Orders, DivisionBoxOrder,
    ::testing::Values(tick_order{"RecitThenGrandOrgue", {3, 1}, {std::nullopt, 2, std::nullopt, 1}, 2, std::nullopt},
                      tick_order{"RecitGrandOrguePositif", {3, 1, 2}, {std::nullopt, 2, 3, 1}, 3, std::nullopt},
                      tick_order{"PedalOnly", {0}, {}, std::nullopt, 1},
                      tick_order{"AllTopDownTwice", {0, 1, 2, 3, 3, 1, 0}, {std::nullopt, 1, 2, 3}, 3, 1},
                      tick_order{"PositifThenPedal", {2, 0}, {std::nullopt, std::nullopt, 1, std::nullopt}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ABoxTickedFromCodeCountsLikeAClick)
{
    // No mouse is involved: the change of state alone must number the keyboard.
    main().division_box(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(organ().divisions[2].manual_number, 1);
    EXPECT_EQ(organ().main.division_boxes[2], 2);
    // Ticking the grey box again from code counts nothing.
    main().division_box(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(organ().main.manual_count, 1);
}

// The first click shows the division's window and numbers the keyboard. A click on the box once
// grey only shows the window again, so the count and the number both stay at 1.
TEST_F(MainWindowTest, AGreyBoxBringsItsHiddenWindowBack)
{
    click_box(main().division_box(3));
    ASSERT_TRUE(division_window(3).isVisible());
    division_window(3).hide();
    click_box(main().division_box(3));
    EXPECT_TRUE(division_window(3).isVisible());
    EXPECT_EQ(organ().main.manual_count, 1);
    EXPECT_EQ(organ().divisions[3].manual_number, 1);
}

TEST_F(MainWindowTest, TheGridStandsBesideTheDivisionWindow)
{
    click_box(main().division_box(1));
    const QRect w = division_window(1).frameGeometry();
    // Uses x plus width because QRect::right() is one pixel less. The grid's frame starts exactly
    // where the division window's frame ends, level with its top.
    EXPECT_EQ(layout_grid().frameGeometry().topLeft(), QPoint(w.x() + w.width(), w.y()));
    // Ticking a box moves the grid into place but does not show it.
    EXPECT_FALSE(layout_grid().isVisible());
}

TEST_F(MainWindowTest, OnlyThePedalBoxHidesTheSplash)
{
    main().splash()->show();
    // Set from code, since the splash picture would catch a mouse click. The keyboard box comes
    // first because the pedal box hides the picture for good.
    main().division_box(1)->setCheckState(Qt::Checked);
    EXPECT_FALSE(main().splash()->isHidden());
    main().division_box(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(main().splash()->isHidden());
}

// Changing a caption must not count as a tick: the box stays at 0 and no keyboard is counted.
TEST_F(MainWindowTest, ValiderCaptionReachesTheBoxWithoutRunningIt)
{
    main();
    set_division_box_caption(2, QStringLiteral("Positif   5 jeux"));
    EXPECT_EQ(main().division_box(2)->text(), QStringLiteral("Positif   5 jeux"));
    EXPECT_EQ(organ().main.division_boxes[2], 0);
    EXPECT_FALSE(organ().main.manual_count.has_value());
}

TEST_F(MainWindowTest, OpenDialogTakesTheBareFileName)
{
    // The fake dialog returns this name and counts how often it was asked.
    dialog->next = QStringLiteral("autre.pipes");
    child<QAction>("open_pipe_list")->trigger();
    EXPECT_EQ(dialog->asked, 1);
    EXPECT_EQ(organ().main.stop_list_name, QStringLiteral("autre.pipes"));
    // Guards the indexing of messages[0] below.
    ASSERT_EQ(messages->messages.size(), 1u);
    EXPECT_EQ(messages->messages[0].text, QStringLiteral("autre.pipes"));
    EXPECT_EQ(messages->messages[0].title, QStringLiteral("TALVERNE"));
}

TEST_F(MainWindowTest, CancelledOpenDialogChangesNothing)
{
    organ().main.stop_list_name = QStringLiteral("demo.pipes");
    // An empty answer stands for a cancelled dialog: the earlier name must survive and no message
    // may appear.
    dialog->next = std::nullopt;
    child<QAction>("open_pipe_list")->trigger();
    EXPECT_EQ(organ().main.stop_list_name, QStringLiteral("demo.pipes"));
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(MainWindowTest, ConsoleButtonAndSplashHideTheSplashAndShowTheConsole)
{
    main().splash()->show();
    // Here the click lands on the splash picture itself, which must hide and open the console
    // chooser.
    QTest::mouseClick(main().splash(), Qt::LeftButton);
    EXPECT_TRUE(main().splash()->isHidden());
    EXPECT_TRUE(console_chooser().isVisible());
}

TEST_F(MainWindowTest, ConsoleButtonHidesTheSplash)
{
    main().splash()->show();
    // click() goes straight to the button, so it works although the splash picture covers it.
    child<QPushButton>("Command1")->click();
    EXPECT_TRUE(main().splash()->isHidden());
    EXPECT_TRUE(console_chooser().isVisible());
}

// The menu entry opens the same chooser as the button but, unlike it, leaves the splash picture
// up.
TEST_F(MainWindowTest, ConsoleMenuLeavesTheSplash)
{
    main().splash()->show();
    child<QAction>("mnu_console")->trigger();
    EXPECT_FALSE(main().splash()->isHidden());
    EXPECT_TRUE(console_chooser().isVisible());
}

TEST_F(MainWindowTest, GridMenuShowsTheGridModeless)
{
    child<QAction>("MNU_Grid")->trigger();
    EXPECT_TRUE(layout_grid().isVisible());
    EXPECT_FALSE(layout_grid().isModal());
}

// Both ways out must mark the program as ended and hide the main window together with any open
// division window.
TEST_F(MainWindowTest, QuitAndTheCloseBoxEndTheProgram)
{
    for (const bool close_box : {false, true}) {
        // The second round needs a new main window, as the first one has already ended.
        destroy_windows();
        show_without_splash();
        click_box(main().division_box(1));
        // Without an open division window, the check that it is hidden afterwards would prove
        // nothing.
        ASSERT_TRUE(division_window(1).isVisible());
        if (close_box)
            main().close();
        else
            child<QAction>("MNU_QUIT")->trigger();
        EXPECT_TRUE(main().program_ended());
        EXPECT_FALSE(main().isVisible());
        EXPECT_FALSE(division_window(1).isVisible());
    }
}

// The main window fills in the generation hooks when it is built, and they have to be cleared when
// it is destroyed, or generation would call into a window that is gone.
TEST_F(MainWindowTest, GenerationHooksReachTheWindow)
{
    main();
    ASSERT_TRUE(hooks().set_output_text);
    hooks().set_output_text(QStringLiteral("C:\\out\\Demo-5.Organ"));
    EXPECT_EQ(main().outputtext()->text(), QStringLiteral("C:\\out\\Demo-5.Organ"));
    // Gives the section a line before its list is shown.
    organ().buffer(Organ_list).append(QStringLiteral("[ORGAN]"));
    hooks().show_section_lists(0);
    auto* list = child<QWidget>("Organ_list");
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(list->geometry(), QRect(450, 8, 290, 600));
    destroy_windows();
    EXPECT_FALSE(hooks().set_output_text);
}

}  // namespace
}  // namespace talverne::testing
