// Division windows: activation (stop-list loading, texts, resets) and the stop
// slots (ticks, placement requests, tremulant flag, audition).

#include "cut_text.h"
#include "division_fixture.h"
#include "support/test_name.h"

#include "platform/ini_reader.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace talverne {
namespace {

using Activation = testing::DivisionFixture;
using StopSlots = testing::DivisionFixture;

// --- Activation -------------------------------------------------------------

TEST_F(Activation, ManualWindowsReadEverySlotByItsOwnKey)
{
    // Keys count from 1 and slots from 0, so key 2 fills slot 1 and key 11 fills slot 10. Leaving
    // out key 1 puts a gap at the very start: a loader that stopped at the first missing key would
    // find nothing.
    use_stop_list(QStringLiteral("gaps.pipes"), section("manual", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    for (int d : {1, 2, 3}) {
        SCOPED_TRACE(d);
        EXPECT_FALSE(slot(d, 0)->isEnabled());
        EXPECT_EQ(slot(d, 0)->text(), "registre non disponible");
        EXPECT_TRUE(slot(d, 1)->isEnabled());
        EXPECT_EQ(slot(d, 1)->text(), "Jeu002");
        EXPECT_EQ(slot_record(d, 10).stop_name, "Jeu011");
        EXPECT_TRUE(slot_record(d, 10).stop_available);
        EXPECT_FALSE(slot(d, 11)->isEnabled());
        EXPECT_FALSE(slot_record(d, 11).stop_available);
        // Keys 2 to 11 make ten stops. The count is of the stops found, not the highest key, which
        // would give 11.
        EXPECT_EQ(organ().divisions[d].available_stop_count, 10);
    }
}

// The manual windows show their stops without a call to activate(); the pedal keeps its
// placeholders until that call.
TEST_F(Activation, PedalWaitsForItsFirstShowing)
{
    use_stop_list(QStringLiteral("list.pipes"), section("pedal", {1, 2}));
    // "Jeu non disponible" is the caption a pedal slot has before any loading; a slot that was
    // looked up and not found says "registre non disponible". Later tests tell the two states
    // apart by these texts.
    EXPECT_EQ(slot(0, 0)->text(), "Jeu non disponible");
    EXPECT_TRUE(slot(0, 0)->isEnabled());
    // An empty optional means "not read yet", which differs from the 0 that a missing list gives.
    EXPECT_FALSE(organ().divisions[0].available_stop_count.has_value());
    window(0).activate();
    EXPECT_EQ(slot(0, 0)->text(), "Jeu001");
    EXPECT_EQ(organ().divisions[0].available_stop_count, 2);
}

TEST_F(Activation, PedalReadsItsOwnSectionWhenItHasAFirstStop)
{
    // Both sections hold stops, under different prefixes, so a slot's text tells which section it
    // was read from. Key 3 is left out of the pedal's section to show that a gap is not filled
    // from the manual's.
    use_stop_list(QStringLiteral("list.pipes"),
                  section("pedal", {1, 2, 4}, "Ped") + section("manual", {1, 2, 3, 4, 5}, "Man"));
    window(0).activate();
    EXPECT_EQ(slot(0, 0)->text(), "Ped001");
    EXPECT_FALSE(slot(0, 2)->isEnabled());
    EXPECT_EQ(slot(0, 2)->text(), "registre non disponible");
    EXPECT_EQ(slot(0, 3)->text(), "Ped004");
    // Keys 1, 2 and 4 are there: the gap at 3 disables its own slot and the reading goes on to the
    // next.
    EXPECT_EQ(organ().divisions[0].available_stop_count, 3);
}

// The pedal's stop001 alone decides which section is used. Here keys 2 and 3 are present without
// it, and they are ignored altogether, not mixed with the manual's stops.
TEST_F(Activation, PedalFallsBackToTheManualSectionWithoutItsFirstStop)
{
    // Twenty-five stops are more than the pedal takes from a list, so the count below also checks
    // the upper bound of 20.
    std::initializer_list<int> manual = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                         14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    use_stop_list(QStringLiteral("list.pipes"), section("pedal", {2, 3}, "Ped") + section("manual", manual, "Man"));
    window(0).activate();
    // The number is padded to three digits as in the list: i = 0 expects "Man001" and i = 19
    // expects "Man020".
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(slot(0, i)->text(), QStringLiteral("Man%1").arg(i + 1, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(organ().divisions[0].available_stop_count, 20);
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(Activation, NoStopListDisablesEverySlotWithoutAMessage)
{
    // No file of this name is written, so the name is set directly and not through
    // use_stop_list().
    organ().main.stop_list_name = QStringLiteral("missing.pipes");
    window(0).activate();
    // Asking for the window is enough for a manual: its count below is filled without activate().
    window(1);
    EXPECT_FALSE(slot(0, 0)->isEnabled());
    EXPECT_EQ(organ().divisions[0].available_stop_count, 0);
    EXPECT_EQ(organ().divisions[1].available_stop_count, 0);
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(Activation, APedalReadingFailureIsReportedAndEndsTheActivation)
{
    // The replacement reader ignores the section and answers each key with a text of its own, so
    // stop001 is found and the pedal's section is kept. It throws at the fourth key, in the middle
    // of the loading.
    set_stop_list_reader([](const QString&, const QString& key) {
        if (key == QLatin1String("stop004"))
            throw std::runtime_error("unreadable");
        return QStringLiteral("P") + key;
    });
    window(0).activate();
    // A single message shows that the loop ended at the failure: this reader throws for one key
    // only, and the keys after it would have been read.
    ASSERT_EQ(messages->messages.size(), 1u);
    EXPECT_EQ(messages->messages[0].text, "La liste que vous avez choisie n'existe pas ou est corrompue");
    EXPECT_EQ(messages->messages[0].title, "TALVERNE");
    EXPECT_EQ(messages->messages[0].icon, message_icon::exclamation);
    // What was read before the failure stays. Slot 2 has its text, slot 3 still has the caption
    // from before the loading, and the count stands at the three stops read.
    EXPECT_EQ(slot(0, 2)->text(), "Pstop003");
    EXPECT_EQ(slot(0, 3)->text(), "Jeu non disponible");
    EXPECT_EQ(organ().divisions[0].available_stop_count, 3);
}

TEST_F(Activation, ATickedSlotKeepsItsTickCellAndFlagWhenTheNewListLosesIt)
{
    use_stop_list(QStringLiteral("one.pipes"), section("manual", {1, 2, 3, 4}));
    organ().app.ui_language = QStringLiteral("ENGLISH");
    // The cell is set before the tick, so that selecting the slot does not open the modal grid and
    // block the test.
    slot_record(3, 3).grid_cell = QStringLiteral("44");
    // Shift with the right button sets the tremulant flag, the third thing that has to outlive the
    // change of list.
    press(slot(3, 3), Qt::RightButton, Qt::ShiftModifier);
    release(slot(3, 3), Qt::RightButton);
    window(3).set_stop_selected(3, true);

    // The new list ends at key 2, so slot 3 loses its stop while it is ticked, placed and flagged.
    use_stop_list(QStringLiteral("two.pipes"), section("manual", {1, 2}));
    window(3).activate();
    EXPECT_FALSE(slot(3, 3)->isEnabled());
    EXPECT_EQ(slot(3, 3)->text(), "not available");
    EXPECT_TRUE(slot(3, 3)->isChecked());
    EXPECT_TRUE(slot_record(3, 3).stop_selected);
    EXPECT_EQ(slot_record(3, 3).grid_cell, "44");
    EXPECT_EQ(slot_record(3, 3).tremulant_flag, "1");
    // Only stops in the list are counted; the ticked slot 3 does not add to the 2.
    EXPECT_EQ(organ().divisions[3].available_stop_count, 2);
}

struct language_case {
    const char* language;
    int division;
    // One text for each "msg" label, by index. The pedal's third is empty, as its slots have no
    // tremulant flag to explain.
    std::array<const char*, 6> msg;
};

class ActivationTexts : public testing::DivisionFixture, public ::testing::WithParamInterface<language_case> {};

TEST_P(ActivationTexts, FollowTheInterfaceLanguage)
{
    const language_case& c = GetParam();
    // The language is set before activate(), which writes the texts. An empty language gives the
    // English ones, as the last case shows.
    organ().app.ui_language = QString::fromLatin1(c.language);
    window(c.division).activate();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(member<QLabel>(c.division, QStringLiteral("msg"), i)->text(), QString::fromUtf8(c.msg[i])) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ActivationTexts,
    ::testing::Values(
        language_case{"FRENCH", 1,
                      {"Clic Gauche : sélectionner:dé-sélectionner un jeu.", "Clic Droit = écouter un jeu.",
                       "Shift + Clic Droit = mettre le tremblant sur le jeu", "Nombre de touches",
                       "Nombre de divisions", "Volume des jeux"}},
        language_case{"FRENCH", 0,
                      {"Clic Gauche : sélectionner:dé-sélectionner un jeu.", "Clic Droit = écouter un jeu.", "",
                       "Nombre de pédales", "Nombre de divisions", "Volume des jeux"}},
        language_case{"ENGLISH", 2,
                      {"Left Click : select/unselect  a stop.", "Right Click = listen to a stop.",
                       "Shift + Right Click = set tremulant for this stop", "Number of keys",
                       "Number of divisionals", "Volume of the stops"}},
        language_case{"", 0,
                      {"Left Click : select/unselect  a stop.", "Right Click = listen to a stop.", "",
                       "Number of keys", "Number of divisionals", "Volume of the stops"}}),
    [](const auto& info) {
        // The empty language gets a word of its own, so the case is called "NoLanguage_division_0"
        // and not just "division_0".
        const std::string language = *info.param.language ? info.param.language : "NoLanguage";
        return testing::test_name(language + " division " + std::to_string(info.param.division));
    });

// What the user reads is never cut: every fixed caption fits its item and every
// item its frame, in both languages (the stop names come from the list).
TEST_F(Activation, NoCaptionIsCut)
{
    for (const char* language : {"FRENCH", "ENGLISH"}) {
        // The windows are built anew for each language, so no caption or size is carried over from
        // the one before.
        destroy_windows();
        organ().app.ui_language = QString::fromLatin1(language);
        for (int d = 0; d < 4; ++d) {
            window(d).activate();
            const QString slot_array = QString::fromLatin1(window(d).variant().slot_array);
            SCOPED_TRACE(language);
            // The stop slots are recognised by the object name they share, which differs from one
            // window to another and so is read from the window's variant.
            testing::expect_no_cut_text(window(d), [&](const QWidget* w) { return w->objectName() == slot_array; });
        }
    }
}

TEST_F(Activation, ManualWindowsResetDivisionalsAndMoveLeftThePedalKeepsBoth)
{
    for (int d : {0, 1}) {
        // A divisional count and a position unlike the reset values, so that both a reset and the
        // lack of one can be seen.
        named<QScrollBar>(d, QString::fromLatin1(window(d).variant().divisional_knob.name))->setValue(3);
        window(d).move(300, 200);
        window(d).activate();
    }
    EXPECT_EQ(organ().divisions[1].divisional_count, 0);
    EXPECT_EQ(named<QScrollBar>(1, QStringLiteral("manual1Div"))->value(), 0);
    EXPECT_EQ(named<QLabel>(1, QStringLiteral("Label4"))->text(), "0");
    // The move left changes x only: from (300, 200) the window goes to (0, 200).
    EXPECT_EQ(window(1).pos(), QPoint(0, 200));
    EXPECT_EQ(organ().divisions[0].divisional_count, 3);
    EXPECT_EQ(named<QLabel>(0, QStringLiteral("Label4"))->text(), "3");
    EXPECT_EQ(window(0).pos(), QPoint(300, 200));
}

TEST_F(Activation, TheTremulantTableHoldsTheKnobsFromTheStart)
{
    // The windows are only asked for, not activated, and no knob is touched: the table must hold
    // the values by then.
    for (int d : {1, 2, 3})
        window(d);
    for (const tremulant_entry& e : organ().tremulant_table) {
        EXPECT_EQ(e.period, 140);
        EXPECT_EQ(e.start_rate, 10);
        EXPECT_EQ(e.stop_rate, 6);
        EXPECT_EQ(e.amp_mod_depth, 8);
    }
}

TEST_F(Activation, TheWindowActivationEventRunsIt)
{
    use_stop_list(QStringLiteral("one.pipes"), section("manual", {1}));
    // The knob is moved before the event; its return to 0 below shows that the activation ran in
    // full and did not only reload the list.
    named<QScrollBar>(2, QStringLiteral("Manual2Div"))->setValue(5);
    use_stop_list(QStringLiteral("two.pipes"), section("manual", {1, 2, 3}));

    // The event goes to this widget first because a window that was already the last one activated
    // takes a second event as a mere return, and does nothing.
    QWidget other;  // the window the user turns from
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&other, &activate);
    QApplication::sendEvent(&window(2), &activate);
    EXPECT_EQ(slot(2, 2)->text(), "Jeu003");
    EXPECT_EQ(organ().divisions[2].divisional_count, 0);
    EXPECT_EQ(organ().divisions[2].available_stop_count, 3);
}

// Each activation reads the list as its bytes are then, however little the file
// shows of the change, and one reading serves every slot of the window.
TEST_F(Activation, EachActivationReadsTheListAsItIsNowAndParsesItOnce)
{
    // "Old" and "New" are of equal length, so the rewritten list has exactly the size of the
    // first.
    use_stop_list(QStringLiteral("list.pipes"), section("manual", {1, 2, 3}, "Old"));
    const QString path = folder.file(QStringLiteral("listes/list.pipes"));
    struct stat was {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &was), 0);
    // The counter runs on through the whole program, so only the difference from this value means
    // anything.
    long long before = ini_file_reads();
    window(1).activate();
    EXPECT_EQ(slot(1, 2)->text(), "Old003");
    EXPECT_EQ(ini_file_reads() - before, 1) << "first activation";

    // The same size, its times put back: only the bytes tell.
    folder.write(QStringLiteral("listes/list.pipes"), section("manual", {1, 2, 3}, "New"));
    // Access time first, then modification time, the order utimensat() expects.
    const timespec times[2] = {was.st_atim, was.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    // Pending events are served between the rewrite and the next activations. None are served
    // between the two activations that follow, and those two must share one reading.
    QCoreApplication::processEvents();
    before = ini_file_reads();
    window(2).activate();
    window(0).activate();
    EXPECT_EQ(slot(2, 2)->text(), "New003");
    // The list has no pedal section, so the pedal shows the manual's first stop, taken from the
    // same reading.
    EXPECT_EQ(slot(0, 0)->text(), "New001");
    EXPECT_EQ(ini_file_reads() - before, 1) << "changed list, two windows";
}

// Far larger than any stop list: read as missing, never taken into memory.
TEST_F(Activation, AListTooLargeToReadLeavesEverySlotNotAvailable)
{
    use_stop_list(QStringLiteral("huge.pipes"), section("manual", {1, 2}) + section("pedal", {1}));
    // truncate() lengthens the file to 30 GiB without writing that much data. The valid sections
    // stay at its head, so a reader that took in just the beginning would find stops and fail the
    // checks. The LL matters: 30 << 30 does not fit in a 32-bit int.
    ASSERT_EQ(::truncate(QFile::encodeName(folder.file(QStringLiteral("listes/huge.pipes"))).constData(), 30LL << 30), 0);
    for (int d : {1, 0}) {
        window(d).activate();
        // This is the caption of a stop looked up and not found, so the pedal's loading did run;
        // its caption from before would be "Jeu non disponible".
        EXPECT_EQ(slot(d, 0)->text(), "registre non disponible") << d;
        EXPECT_FALSE(slot(d, 0)->isEnabled()) << d;
        EXPECT_EQ(organ().divisions[d].available_stop_count, 0) << d;
    }
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(Activation, ReturningFromAMessageBoxOrAnotherProgramActivatesNothing)
{
    auto* divisionals = named<QScrollBar>(2, QStringLiteral("Manual2Div"));
    QWidget other;
    QDialog box;
    QEvent activate(QEvent::WindowActivate);
    // A first real turn from another window, so that window 2 is the last one activated when the
    // knob is moved.
    QApplication::sendEvent(&other, &activate);
    QApplication::sendEvent(&window(2), &activate);
    // Any activation that ran from here on would bring this back to 0.
    divisionals->setValue(4);
    QApplication::sendEvent(&window(2), &activate);  // back from another program
    QApplication::sendEvent(&box, &activate);
    QApplication::sendEvent(&window(2), &activate);  // back from a message box
    EXPECT_EQ(organ().divisions[2].divisional_count, 4);
    // The counter-check: after a plain window, neither a dialog nor window 2 itself, the same
    // event does reset the knob.
    QApplication::sendEvent(&other, &activate);
    QApplication::sendEvent(&window(2), &activate);
    EXPECT_EQ(organ().divisions[2].divisional_count, 0);
}

// --- Stop slots -------------------------------------------------------------

TEST_F(StopSlots, ClicksRecountTheTickedSlots)
{
    // Keys 67 to 70 belong to slots 66 to 69, well beyond the pedal's 20.
    use_stop_list(QStringLiteral("list.pipes"), section("manual", {67, 68, 69, 70}));
    for (int i = 66; i < 70; ++i) {
        slot_record(2, i).grid_cell = QString::number(i);  // placed already: no grid
        click(slot(2, i));
    }
    EXPECT_EQ(organ().divisions[2].selected_stop_count, 4);
    EXPECT_EQ(named<QLabel>(2, QStringLiteral("Label1"))->text(), "4 jeux");
    // The second click on each slot unticks it, and the count goes back down to 0.
    for (int i = 66; i < 70; ++i)
        click(slot(2, i));
    EXPECT_EQ(organ().divisions[2].selected_stop_count, 0);
    EXPECT_EQ(named<QLabel>(2, QStringLiteral("Label1"))->text(), "0 jeux");
    EXPECT_FALSE(organ().placement.placement_pending);
}

TEST_F(StopSlots, UntickingFromCodeRunsTheClick)
{
    use_stop_list(QStringLiteral("list.pipes"), section("pedal", {1, 2}));
    // The pedal loads its list only here; without this call its slots would still have their
    // placeholders.
    window(0).activate();
    slot_record(0, 0).grid_cell = QStringLiteral("3");
    slot_record(0, 1).grid_cell = QStringLiteral("4");
    click(slot(0, 0));
    click(slot(0, 1));
    // The change made from code must end as a click does: record, count and label all follow.
    window(0).set_stop_selected(1, false);
    EXPECT_FALSE(slot(0, 1)->isChecked());
    EXPECT_FALSE(slot_record(0, 1).stop_selected);
    EXPECT_EQ(organ().divisions[0].selected_stop_count, 1);
    EXPECT_EQ(named<QLabel>(0, QStringLiteral("Label1"))->text(), "1 jeux");
}

TEST_F(StopSlots, AnUnplacedStopAsksTheModalGridAndTakesThePickedCell)
{
    use_stop_list(QStringLiteral("list.pipes"), section("manual", {1, 2}, "Bourdon"));
    // Set to 3 so that the reset at the end shows the window was activated again when the grid
    // closed.
    named<QScrollBar>(1, QStringLiteral("manual1Div"))->setValue(3);
    QString hint_during_wait;
    // The timer has to be set before the click, which does not return until the modal grid closes.
    // It fires inside the grid's own loop, and the hint is read there, while the request is still
    // waiting.
    QTimer::singleShot(0, [&] {
        hint_during_wait = hint(1)->isHidden() ? QString() : hint(1)->text();
        QTest::mouseClick(grid_cell_button(37), Qt::LeftButton);
        QTest::mouseClick(grid_ok(), Qt::LeftButton);
    });
    click(slot(1, 1));
    EXPECT_EQ(hint_during_wait, "Choisissez un emplacement dans la grille pour Man1./Bourdon002");
    EXPECT_EQ(organ().layout_cells[37].cell_label, "Man1./Bourdon002");
    // The cell is kept as the text of its index: button 37 gives "37", and the same index finds
    // the label in layout_cells.
    EXPECT_EQ(slot_record(1, 1).grid_cell, "37");
    EXPECT_FALSE(organ().placement.placement_pending);
    EXPECT_FALSE(hint(1)->isHidden()) << "the release of the same click does not hide the hint";
    // The grid's closing activated the window again.
    EXPECT_EQ(organ().divisions[1].divisional_count, 0);

    bool grid_opened = false;
    // Should the grid open after all, this closes it, so the test fails instead of waiting for
    // ever.
    QTimer::singleShot(0, [&] {
        grid_opened = layout_grid().isVisible();
        layout_grid().hide();
    });
    // The first click unticks the slot and the second ticks it again. The cell outlives the
    // untick, so the new tick has nothing to ask.
    click(slot(1, 1));
    click(slot(1, 1));
    // With no modal loop to run it, the timer fires here, while the local flag it captured by
    // reference still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid_opened);
    EXPECT_EQ(slot_record(1, 1).grid_cell, "37");
}

TEST_F(StopSlots, AGridClosedWithoutAPickLeavesTheRequestPending)
{
    use_stop_list(QStringLiteral("list.pipes"), section("pedal", {1}, "Soubasse"));
    window(0).activate();
    // Confirms the grid with no cell chosen, again from a timer because the click below blocks.
    QTimer::singleShot(0, [] { QTest::mouseClick(grid_ok(), Qt::LeftButton); });
    click(slot(0, 0));
    EXPECT_EQ(slot_record(0, 0).grid_cell, "");
    EXPECT_TRUE(organ().placement.placement_pending);
    EXPECT_EQ(organ().placement.placement_label, "Pedal/Soubasse001");
}

// The colour the box shows at its right end, past its caption.
QColor painted_back(QWidget* box)
{
    // Reads a pixel of the rendered widget, not its palette, so it tests what is really painted.
    // Three pixels from the right edge, at half height, the caption is not in the way.
    return box->grab().toImage().pixelColor(box->width() - 3, box->height() / 2);
}

TEST_F(StopSlots, ShiftPressSetsTheTremulantFlagAPlainClickClearsIt)
{
    use_stop_list(QStringLiteral("list.pipes"), section("manual", {1}));
    slot_record(3, 0).grid_cell = QStringLiteral("5");
    click(slot(3, 0));
    press(slot(3, 0), Qt::RightButton, Qt::ShiftModifier);
    release(slot(3, 0), Qt::RightButton);
    EXPECT_EQ(slot_record(3, 0).tremulant_flag, "1");
    EXPECT_EQ(painted_back(slot(3, 0)), QColor(192, 64, 0));
    // The right button sets the flag but leaves the tick as it was.
    EXPECT_TRUE(slot(3, 0)->isChecked());

    // With modifiers held, a left click leaves the flag at "1"; the plain click after it puts it
    // to "0" and brings back the blue.
    click(slot(3, 0), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(slot_record(3, 0).tremulant_flag, "1");
    click(slot(3, 0));
    EXPECT_EQ(slot_record(3, 0).tremulant_flag, "0");
    EXPECT_EQ(painted_back(slot(3, 0)), QColor(128, 128, 255));
}

TEST_F(StopSlots, ThePedalHasNoTremulantFlag)
{
    window(0).activate();
    press(slot(0, 0), Qt::LeftButton, Qt::ShiftModifier);
    // Still the empty text, not the "0" that a cleared flag has on a manual.
    EXPECT_EQ(slot_record(0, 0).tremulant_flag, "");
}

// Dark blue text on blue slots; the hint bar yellow, with green text on the manuals.
TEST_F(StopSlots, SlotsAndTheHintBarTakeTheirDesignColours)
{
    const auto colour = [](QWidget* w, QPalette::ColorRole role) { return w->palette().color(role); };
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(painted_back(slot(d, 5)), QColor(128, 128, 255));
        EXPECT_EQ(colour(slot(d, 5), QPalette::WindowText), QColor(0, 0, 64));
        EXPECT_EQ(colour(slot(d, 5), QPalette::Text), QColor(0, 0, 64));
        EXPECT_EQ(colour(hint(d), QPalette::Window), QColor(192, 192, 0));
        // Comparing the two truth values checks both ways at once: green is required for divisions
        // 1 to 3 and ruled out for the pedal.
        EXPECT_EQ(colour(hint(d), QPalette::WindowText) == QColor(0, 128, 0), d != 0);
    }
}

// --- Audition ---------------------------------------------------------------

class Audition : public testing::DivisionFixture {
protected:
    void SetUp() override
    {
        DivisionFixture::SetUp();
        // The closing slash is needed, as the stop name is joined to the root with nothing
        // between.
        third = folder.path() + QStringLiteral("/third/");
        fourth = folder.path() + QStringLiteral("/fourth/");
        organ().app.sample_root_choices[2] = third;
        organ().app.sample_root_choices[3] = fourth;
        // Flute001 gets a sample under the third root and Flute002 gets none anywhere, so slots 0
        // and 1 of a manual take the two different paths.
        use_stop_list(QStringLiteral("list.pipes"), section("manual", {1, 2}, "Flute") + section("pedal", {1}, "Basse"));
        folder.write(QStringLiteral("third/Flute001/01-C1.wav"), "RIFF");  // found ignoring case
    }
    QString third;
    QString fourth;
};

// Every manual window stops the sound and hides the hint when the button is released.
TEST_F(Audition, PlaysFromTheThirdRootWhenTheFirstSampleIsThere)
{
    for (int d : {1, 2, 3}) {
        SCOPED_TRACE(d);
        *sounds = testing::sound_log{};
        press(slot(d, 0), Qt::RightButton);
        // An ASSERT, because the lines below read the first element.
        ASSERT_EQ(sounds->played.size(), 1);
        // Only the folder is compared: the file within it is drawn at random.
        EXPECT_TRUE(sounds->played[0].startsWith(third + QStringLiteral("Flute001/"))) << sounds->played[0].toStdString();
        EXPECT_FALSE(hint(d)->isHidden());
        EXPECT_EQ(hint(d)->text(), QStringLiteral("Testing ") + sounds->played[0]);
        release(slot(d, 0), Qt::RightButton);
        EXPECT_EQ(sounds->stops, 1);
        EXPECT_TRUE(hint(d)->isHidden());
    }
}

TEST_F(Audition, FallsBackToTheFourthRootWhetherOrNotTheFileIsThere)
{
    // Slot 1 is Flute002, which has no file under either root. The fourth is still the one played
    // from, with no check that the file exists.
    press(slot(2, 1), Qt::RightButton);
    ASSERT_EQ(sounds->played.size(), 1);
    EXPECT_TRUE(sounds->played[0].startsWith(fourth + QStringLiteral("Flute002/")));
}

TEST_F(Audition, TheRootRunsStraightIntoTheStopName)
{
    // A root without a closing slash: "/pre" and "Flute002" run together into "/preFlute002/".
    organ().app.sample_root_choices[3] = folder.path() + QStringLiteral("/pre");
    press(slot(3, 1), Qt::RightButton);
    EXPECT_TRUE(sounds->played[0].startsWith(folder.path() + QStringLiteral("/preFlute002/")));
}

// Not from the current folder, which depends on how the program was started.
TEST_F(Audition, RelativeRootsAreTakenFromTheProgramFolder)
{
    testing::temp_folder elsewhere;
    // A decoy: if "third" were looked up from the current folder, Flute002 would be found here and
    // the second press would not fall back to the fourth root.
    elsewhere.write(QStringLiteral("third/Flute002/01-c1.wav"), "RIFF");
    const QString was = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    organ().app.sample_root_choices[2] = QStringLiteral("third\\");
    organ().app.sample_root_choices[3] = QStringLiteral("fourth\\");
    press(slot(1, 0), Qt::RightButton);
    press(slot(1, 1), Qt::RightButton);
    // Put back before the checks, since a failing ASSERT leaves the test at once and would keep
    // the changed folder for the tests that follow.
    QDir::setCurrent(was);
    ASSERT_EQ(sounds->played.size(), 2);
    // The roots were given with backslashes and relative; the paths played are absolute, under the
    // program folder, with forward slashes.
    EXPECT_TRUE(sounds->played[0].startsWith(third + QStringLiteral("Flute001/"))) << sounds->played[0].toStdString();
    EXPECT_TRUE(sounds->played[1].startsWith(fourth + QStringLiteral("Flute002/"))) << sounds->played[1].toStdString();
}

TEST_F(Audition, ThePedalDrawsAmongSixFilesAndKeepsPlayingOnRelease)
{
    window(0).activate();
    QSet<QString> files;
    // Enough draws to see all six names: if each is equally likely, the chance of missing one is
    // about 1 in 10^15.
    for (int n = 0; n < 200; ++n) {
        press(slot(0, 0), Qt::RightButton);
        release(slot(0, 0), Qt::RightButton);
        files.insert(sounds->played.last().section(QLatin1Char('/'), -1));
    }
    EXPECT_EQ(files, (QSet<QString>{"01-c1.wav", "13-c2.wav", "25-c3.wav", "08-g1.wav", "20-g2.wav", "32-g3.wav"}));
    // Unlike on the manuals, the release hides the hint but does not stop the sound.
    EXPECT_EQ(sounds->stops, 0);
    EXPECT_TRUE(hint(0)->isHidden());
}

TEST_F(Audition, AManualDrawsAmongAllEightFiles)
{
    QSet<QString> files;
    for (int n = 0; n < 200; ++n) {
        press(slot(2, 0), Qt::RightButton);
        files.insert(sounds->played.last().section(QLatin1Char('/'), -1));
    }
    // Eight different names, two more than the pedal draws from; the fourth-octave files checked
    // next are not among the pedal's six.
    EXPECT_EQ(files.size(), 8);
    EXPECT_TRUE(files.contains("37-c4.wav"));
    EXPECT_TRUE(files.contains("44-g4.wav"));
}

}  // namespace
}  // namespace talverne
